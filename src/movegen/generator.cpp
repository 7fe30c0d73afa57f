// The 32 builds of the pseudo-legal generator for each bitboard width.
#define KORVAT_GENERATOR_INSTANTIATE
#include "movegen/generator.h"

#undef KORVAT_GENERATOR_BUILD
// Macros expand at use, so the header's KORVAT_GENERATOR_BUILDS ladder picks up this definition
// and emits instantiations instead of extern declarations. Both parameter lists must match the
// templates' signatures.
#define KORVAT_GENERATOR_BUILD(B, D, H, P, X, S)                                          \
  template void generate_pseudo_moves<B, D, H, P, X, S>(                                  \
      const movegen_t<B>&, movelist_t&, const board_t<B>&, B, B, int, uint32_t, uint32_t, \
      uint32_t);                                                                          \
  template bool generator_detail::generate_pseudo_moves_body<B, D, H, P, X, S>(           \
      const movegen_t<B>&, movelist_t&, const board_t<B>&, B, B, int, uint32_t, uint32_t, \
      uint32_t, bool);

// Five nested true/false switches give 2^5 = 32 expansions.
KORVAT_GENERATOR_BUILDS(bb64_t)
KORVAT_GENERATOR_BUILDS(bb128_t)
