/*
 * Makes the rally context here, since the header only forward-declares its type.
 */
#include "match/controller/MatchControllerInterface.h"

#include "match/ball/RallyContext.h"

MatchControllerInterface::MatchControllerInterface() : rally_(std::make_shared<RallyContext>()) {}

MatchControllerInterface::~MatchControllerInterface() = default;
