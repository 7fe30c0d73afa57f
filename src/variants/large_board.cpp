// Chess variants on boards of more than 64 squares without castling:
// Grand chess and Opulent chess (10 x 10), Great Shatranj (10 x 8) and
// Courier chess (12 x 8).

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

// Pawns promote on the last three ranks, only to a kind the side has lost.
game_t* create_grand(const char*) {
  // 100 squares exceed a 64-bit board, hence the bb128_t instantiation; the 80 and 96 squares of
  // the other boards here need it too.
  auto* game = new_variant_game<B>(10, 10);
  movement_t words[std::size(chess_texts)];
  // words[i] receives the parsed form of chess_texts[i]. The piece definitions below name their
  // moves by text_bit(i), so both must keep the same order.
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, chess_officers(capablanca_values),
             plain_piece("Cardinal", "A,a", "A", text_bit(chess_knight) | text_bit(chess_diagonal),
                         825),
             plain_piece("Marshal", "C,c", "C", text_bit(chess_knight) | text_bit(chess_orthogonal),
                         875),
             chess_king_piece(), chess_pawn_piece("QCARBN", rank_bits(8, 10), rank_bits(1, 3)));
  // The pawns start on the third rank, in front of two ranks of pieces, so the double step is tied
  // to ranks 3 and 8: White's e3 pawn may go to e5, Black's e8 pawn to e6.
  add_pawn_double_step(game, words[chess_pawn_double], rank_bit(3), rank_bit(8));
  // Each limit equals the count in the start position, which is what ties promotion to losses:
  // with both rooks on the board R is full, and after one is captured a pawn may become a rook.
  const piece_limit_t limits[] = {{"Q", 1}, {"C", 1}, {"A", 1}, {"R", 2}, {"N", 2}, {"B", 2}};
  set_piece_limits(game, limits);
  set_variant_texts(game, "r8r/1nbqkcabn1/pppppppppp/10/10/10/10/PPPPPPPPPP/1NBQKCABN1/R8R w - -",
                    nullptr, "Grand chess");
  finalise_variant(game);
  return game;
}

// Grand chess with Wizards, Lions and knights that also step orthogonally.
game_t* create_opulent(const char*) {
  // These are indices into texts, so an entry added or moved here must be added or moved there as
  // well. The plain (1,2) leap is kept apart from opulent_knight because the Archbishop and
  // Chancellor use it without the orthogonal step.
  enum {
    diagonal, orthogonal, opulent_knight, wizard, lion, knight, king, pawn_step, pawn_capture,
    pawn_double
  };
  const char* const texts[] = {"slide (A,D)",
                               "slide (H,V)",
                               "leap (1,2)|leap(1,0)",
                               "leap (1,3)|leap(1,1)",
                               "leap (0,2)|(0,3)|leap(1,1)",
                               "leap (1,2)",
                               "leap (1,0)|(1,1)",
                               "step N",
                               "step NE, NW",
                               "step 2N"};
  auto* game = new_variant_game<B>(10, 10);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  // Wizard and Lion can leave from behind the pawns: from b1 the Wizard's (1,3) leap reaches a4
  // and c4, and from b2 the Lion's (0,2) and (0,3) leaps reach b4 and b5.
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(opulent_knight), 300),
      plain_piece("Wizard", "W,w", "W", text_bit(wizard), 300),
      plain_piece("Lion", "L,l", "L", text_bit(lion), 300),
      plain_piece("Bishop", "B,b", "B", text_bit(diagonal), 350),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 475),
      plain_piece("Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 950),
      plain_piece("Archbishop", "A,a", "A", text_bit(diagonal) | text_bit(knight), 825),
      plain_piece("Chancellor", "C,c", "C", text_bit(knight) | text_bit(orthogonal), 875),
      king_piece(text_bit(king)),
      pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep, "QACRBNWL",
                 rank_bits(8, 10), rank_bits(1, 3)),
  };
  add_pieces(game, words, pieces);
  add_pawn_double_step(game, words[pawn_double], rank_bit(3), rank_bit(8));
  // Wizards and Lions start in pairs, so they are limited to two like the rooks, knights and
  // bishops.
  const piece_limit_t limits[] = {{"Q", 1}, {"C", 1}, {"A", 1}, {"R", 2},
                                  {"N", 2}, {"B", 2}, {"W", 2}, {"L", 2}};
  set_piece_limits(game, limits);
  set_variant_texts(game, "rw6wr/clbnqknbla/pppppppppp/10/10/10/10/PPPPPPPPPP/CLBNQKNBLA/RW6WR w - -",
                    "(PNBRQ..AC....W.......LKpnbrq..ac....w.......lk) 10x10+0_grand",
                    "Opulent chess");
  finalise_variant(game);
  return game;
}

// Short-range compound pieces; pawns never move two squares.
game_t* create_greatshatranj(const char*) {
  // The order follows texts. The king entry serves two pieces: the royal King and the Soldier,
  // which moves alike.
  enum { king, knight, general, minister, priest, elephant, woody, pawn_step, pawn_capture };
  const char* const texts[] = {"leap (1,0)|(1,1)",
                               "leap (1,2)",
                               "leap (1,0)|(1,1)|(2,0)|(2,2)",
                               "leap (1,0)|(2,0)|(1,2)",
                               "leap (1,1)|(2,2)|(1,2)",
                               "leap (1,1)|(2,2)",
                               "leap (1,0)|(2,0)",
                               "step N",
                               "step NE, NW"};
  auto* game = new_variant_game<B>(10, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  // The compounds jump: from d1 the General reaches d3, b3 and f3 over its own pawns. The pawn's
  // flags are 0 because without a double step there is nothing to take en passant.
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(knight), 325),
      plain_piece("General", "G,g", "G", text_bit(general), 650),
      plain_piece("Minister", "M,m", "M", text_bit(minister), 650),
      plain_piece("High Priest", "H,h", "H", text_bit(priest), 650),
      plain_piece("Elephant", "E,e", "E", text_bit(elephant), 300),
      plain_piece("Woody", "W,w", "W", text_bit(woody), 300),
      plain_piece("Soldier", "S,s", "S", text_bit(king), 300),
      king_piece(text_bit(king)),
      pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), 0, "NGMHEWS", rank_bit(8),
                 rank_bit(1)),
  };
  add_pieces(game, words, pieces);
  // The Soldier has no entry: it is in the pawns' promotion list, but none stands in the start
  // position.
  const piece_limit_t limits[] = {{"N", 2}, {"G", 1}, {"M", 1}, {"H", 1}, {"E", 2}, {"W", 2}};
  set_piece_limits(game, limits);
  set_variant_texts(game, "wnegkmhenw/pppppppppp/10/10/10/10/PPPPPPPPPP/WNEGKMHENW w KQkq - 0 1",
                    "(PN....E...S..HWGMKpn....e...s..hwgmk)", "Great Shatranj");
  finalise_variant(game);
  return game;
}

// The medieval 12-file game; pawns promote only to the Ferz.
game_t* create_courier(const char*) {
  // The order follows texts. Here the alfil is the bare (2,2) leap, so the Elephant on c1 reaches
  // only a3 and e3 and cannot step to a neighbouring square.
  enum { alfil, orthogonal, diagonal, knight, king, ferz, wazir, pawn_step, pawn_capture };
  const char* const texts[] = {"leap (2,2)",       "slide (H,V)", "slide (A,D)",
                               "leap (1,2)",       "leap (1,0)|(1,1)", "leap (1,1)",
                               "leap (1,0)",       "step N",      "step NE, NW"};
  auto* game = new_variant_game<B>(12, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(knight), 400),
      plain_piece("Bishop", "B,b", "B", text_bit(diagonal), 500),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 800),
      plain_piece("Ferz", "F,f", "F", text_bit(ferz), 200),
      plain_piece("Elephant", "E,e", "E", text_bit(alfil), 250),
      plain_piece("Wazir", "W,w", "W", text_bit(wazir), 225),
      plain_piece("Man", "M,m", "M", text_bit(king), 300),
      king_piece(text_bit(king)),
      pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), 0, "F", rank_bit(8), rank_bit(1)),
  };
  add_pieces(game, words, pieces);
  // The game opens with some moves already made: the pawns of files a, g and l stand on the fourth
  // rank and the Ferz on g3 ("6F5" is six empty files, the Ferz, five more), although no pawn has
  // a double step in play.
  set_variant_texts(game,
                    "rnebmk1wbenr/1ppppp1pppp1/6f5/p5p4p/P5P4P/6F5/1PPPPP1PPPP1/RNEBMK1WBENR w - -",
                    nullptr, "Courier chess");
  // Finalisation derives further data from the game, so the pieces and texts are in place before
  // it runs.
  finalise_variant(game);
  return game;
}
