#include "Scenery.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

using namespace engine;

namespace scenery {

namespace {
Action* drift(Vec2 away, Vec2 back)
{
    return RepeatForever::create(Sequence::create({MoveTo::create(26, away), DelayTime::create(5),
                                                   MoveTo::create(0, back), MoveTo::create(26, away),
                                                   DelayTime::create(5), MoveTo::create(0, back)}));
}
} // namespace

Action* cloudDriftA() { return drift({-163.69f, 603.49f}, {1130.73f, 603.49f}); }

Action* cloudDriftB() { return drift({-263.69f, 585.49f}, {1030.73f, 585.49f}); }

} // namespace scenery
