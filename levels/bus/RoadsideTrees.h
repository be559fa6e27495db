#pragma once

#include "engine/Geometry.h"

#include <array>

// Where the trees stand on the two landscape pictures of the road, in each
// picture's own points (the foot of the trunk). The sing-along level shows
// the first picture through the bus windows with the same trees on it. Hill
// trees are "road scene/tree/2.png", the trees by the road "road scene/tree/1.png".
namespace roadside {

inline constexpr std::array<engine::Vec2, 18> kHillTreesOnFirstLandscape{{
    {47.32f, 464}, {205.35f, 357}, {292.39f, 394}, {402.25f, 375}, {418.31f, 363}, {438.59f, 352},
    {722.54f, 394}, {741.97f, 400}, {790.99f, 410}, {766.48f, 404}, {784.23f, 394}, {967.61f, 232},
    {1002.25f, 408}, {1026.76f, 412}, {1292.96f, 503}, {1459.44f, 425}, {1640.28f, 333}, {1734.93f, 476},
}};

inline constexpr std::array<engine::Vec2, 20> kHillTreesOnSecondLandscape{{
    {152.96f, 497}, {342.25f, 403}, {412.39f, 397}, {386.2f, 390}, {360, 379}, {790.14f, 392}, {874.65f, 385},
    {725.07f, 355}, {763.94f, 353}, {809.58f, 340}, {780.84f, 330}, {741.97f, 325}, {1064.79f, 310},
    {1041.13f, 296}, {1066.48f, 291}, {1178.87f, 361}, {1168.73f, 327}, {1479.72f, 379}, {1450.99f, 370},
    {1524.51f, 232},
}};

inline constexpr std::array<engine::Vec2, 5> kRoadTreesOnFirstLandscape{{
    {10.14f, 246}, {343.94f, 238}, {699.72f, 232}, {1134.37f, 232}, {1553.52f, 240},
}};

inline constexpr std::array<engine::Vec2, 3> kRoadTreesOnSecondLandscape{{
    {166.2f, 238}, {657.46f, 221}, {1331.27f, 232},
}};

} // namespace roadside
