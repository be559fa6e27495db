/*
 * Converts a touch's stored view points to canvas coordinates through the Director, on each call.
 */
#include "Touch.h"

#include "Director.h"

namespace engine {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(location_); }

Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(previous_); }

} // namespace engine
