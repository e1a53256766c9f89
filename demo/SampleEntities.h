#pragma once

// The sample's entities, by their EMPRESA code.
inline constexpr int townHall = 1;
inline constexpr int council = 2;
