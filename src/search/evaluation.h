#pragma once
// The static evaluation of a position. evaluate and evaluate_verbose are
// members of the game object (game_template.h); this header holds what
// they share with their tests.

#include "game/bitboard.h"
