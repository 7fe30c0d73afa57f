/*
 * Instantiates the board once per width for other files to link to.
 */
#include "game/board.h"

template struct board_t<bb64_t>;
template struct board_t<bb128_t>;
