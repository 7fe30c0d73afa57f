/*
 * Defines the shared row buffer, one character per file plus the terminating null, and
 * instantiates the attack printers for both widths.
 */
#include "game/bitboard_print.h"

#include "game/game_template.h"

char bitboard_row_buffer[max_files + 1];

template void print_attackers<bb64_t>(const game_template_t<bb64_t>&, int);
template void print_attackers<bb128_t>(const game_template_t<bb128_t>&, int);
template void print_attacks<bb64_t>(const game_template_t<bb64_t>&, int);
template void print_attacks<bb128_t>(const game_template_t<bb128_t>&, int);
