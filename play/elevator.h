// Elevator rides: the character and the elevator under it move one row in 8 frames.
#pragma once

#include <cstdint>

// action_kind of a ride.
constexpr int32_t RIDE_NONE = 0;
constexpr int32_t RIDE_UP = 1;
constexpr int32_t RIDE_UP_BLOCKED = 2;
constexpr int32_t RIDE_DOWN = 3;
constexpr int32_t RIDE_DOWN_BLOCKED = 4;

constexpr int32_t RIDE_FRAMES = 8;
constexpr int32_t RIDE_STEP_PIXELS = 2; // each of frames 1 to 7, and the last snap

void BeginElevatorRide();
void UpdateElevatorRide();
