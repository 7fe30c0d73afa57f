/*
 * Instantiates the game-end adjudication and repetition tests for both board widths, matching the
 * header's extern template declarations, which leave these definitions to this one place.
 */
#include "game/game_end.h"

#include "game/game_template.h"

template int game_end_state<bb64_t>(game_template_t<bb64_t>&, movelist_t*);
template int game_end_state<bb128_t>(game_template_t<bb128_t>&, movelist_t*);
template int count_repetitions<bb64_t>(const game_template_t<bb64_t>&, bool);
template int count_repetitions<bb128_t>(const game_template_t<bb128_t>&, bool);
template bool is_repetition<bb64_t>(const game_template_t<bb64_t>&);
template bool is_repetition<bb128_t>(const game_template_t<bb128_t>&);
