/*
 * Walks the rows in story order and compares class names by their text, so a repeated name yields
 * the first row.
 */
#include "Story.h"

const SceneRow* Story::find(std::string_view scene) const
{
    for (const SceneRow& row : scenes) {
        if (scene == row.scene) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<std::string> Story::names() const
{
    std::vector<std::string> names;
    for (const SceneRow& row : scenes) {
        names.emplace_back(row.scene);
    }
    return names;
}
