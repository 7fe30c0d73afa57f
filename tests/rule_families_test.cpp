// Perft rows for every rule family, each counted over the legal move tree.
// Rows of variants an independent engine knows carry its count (Debian's
// Fairy-Stockfish 11.1, its FEN forms converted); where the rules here
// differ from that engine, the row keeps this engine's count and says
// what differs. Rows of rules no other engine knows (pickups, promotion in
// place, the special captures, riders, captures returned to the hand) are
// positions small enough to count by hand, the reasoning beside them.

#include "rule_families_fixture.h"

namespace {

// En passant: the capturing pawn pinned along the line it moves on and off
// it, an en-passant capture that discovers check along a diagonal and along
// the rank that both pawns leave, and one that takes the checking pawn.
const family_row_t en_passant_rows[] = {
    {"chess", "8/7k/8/8/3Pp3/8/8/1B2K3 b - d3 0 1", 5, 25828},
    {"chess", "8/8/2k5/8/3Pp3/8/8/4K2B b - d3 0 1", 5, 34779},
    {"chess", "8/6k1/8/3pP3/8/8/1B6/4K3 w - d6 0 2", 5, 87718},
    {"chess", "8/8/8/R2pP2k/8/8/8/4K3 w - d6 0 2", 4, 10943},
    {"chess", "8/8/8/4k3/3Pp3/8/8/4K3 b - d3 0 1", 5, 15351},
};

TEST(rule_families, en_passant) { expect_family_rows(en_passant_rows); }

// Castling: through an attacked square (f1 or d1 and c1), past an attacked
// b1 (allowed), out of check, with a knight between king and rook; the
// Capablanca family's king on f1 castling to i1 and c1 with the same tests.
const family_row_t castling_rows[] = {
    {"chess", "r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq - 0 1", 3, 16544},
    {"chess", "r3k2r/8/8/8/8/8/1b6/R3K2R w KQkq - 0 1", 3, 17173},
    {"chess", "r3k2r/8/8/8/8/8/3n4/R3K2R w KQkq - 0 1", 3, 14880},
    {"chess", "r3k2r/8/8/8/8/7n/8/R3K2R w KQkq - 0 1", 3, 9403},
    {"chess", "r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", 3, 14605},
    {"chess", "r3k2r/8/8/8/4q3/8/8/R3K2R w KQkq - 0 1", 3, 3696},
    {"capablanca", "r4k3r/10/10/10/10/10/7b2/R4K3R w KQkq - 0 1", 3, 22955},
    {"capablanca", "r4k3r/10/10/10/10/10/2b7/R4K3R w KQkq - 0 1", 3, 23942},
    {"capablanca", "r4k3r/pppppppppp/10/10/10/10/PPPPPPPPPP/RCA2K3R w KQkq - 0 1", 3, 29602},
    {"capablanca", "r4k3r/pppp1ppppp/10/10/5q4/10/PPPPP1PPPP/R4K3R w KQkq - 0 1", 2, 104},
    {"gothic", "r4k3r/pppp1ppppp/10/10/4q5/10/PPPP1PPPPP/R4K3R w KQkq - 0 1", 3, 36065},
    // Embassy joins its castlings (king from e1 to b1 and h1) to
    // Capablanca's (king from f1 to c1 and i1) in one entry per wing, and
    // the castling field rebuilds each wing for the king on e1 with both
    // destinations: the king also castles e1-c1 and, with f1 empty, e1-i1.
    // Fairy-Stockfish has neither: 29210 and 34195.
    {"embassy", "r3k4r/pppppppppp/10/10/10/10/PPPPPPPPPP/R3K4R w KQkq - 0 1", 3, 34757},
    {"embassy", "r3k4r/pppppppppp/10/10/10/10/PPPPPPPPPP/R3KC3R w KQkq - 0 1", 3, 38414},
    {"knightmate", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3, 12310},
};

TEST(rule_families, castling) { expect_family_rows(castling_rows); }

// Drops with captures to the hand beyond the start positions: drops that
// interpose or give check, pawns dropped on the first rank (chessgi),
// promoted pieces returning to the hand as pawns, dropped rooks that may
// not castle, drops into a promotion zone, one pawn per file, no drop where
// a piece could never move.
const family_row_t drop_rows[] = {
    {"crazyhouse", "4k3/8/8/3pP3/8/8/8/4K3[Nn] w - d6 0 1", 3, 67683},
    {"crazyhouse", "2r1k3/1P6/8/8/8/8/8/4K3[Pp] w - - 0 1", 3, 78328},
    {"crazyhouse", "4k3/8/8/8/8/5q2/8/4K2R[NBnb] w K - 0 1", 2, 17438},
    {"crazyhouse", "4k3/8/8/3Q~4/8/8/8/r~3K3[-] w - - 0 1", 3, 1572},
    {"crazyhouse", "4k3/1P6/8/8/8/8/6p1/4K3[-] w - - 0 1", 3, 596},
    {"crazyhouse", "r3k2r/8/8/8/8/8/8/R3K2R[Rr] w KQkq - 0 1", 2, 5813},
    {"chessgi", "4k3/8/8/8/8/8/8/4K3[PPpp] w - - 0 1", 2, 3431},
    {"shogi", "4k4/4+P4/9/9/9/9/9/1+r7/4K4[BGbg] b - - 0 1", 3, 35635},
    {"shogi", "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL[-] w - - 0 1", 3,
     54375},
    {"shogi", "4k4/9/4G4/9/9/9/9/9/4K4[P] w - - 0 1", 2, 166},
    {"minishogi", "rbsgk/4p/5/P4/KGSBR[-] w - - 0 1", 4, 35401},
    {"minishogi", "k4/2+P2/5/5/4K[Pp] b - - 0 1", 3, 1408},
    {"minishogi", "2k2/5/5/5/2K2[PSGBRpsgbr] w - - 0 1", 2, 10724},
};

TEST(rule_families, drops) { expect_family_rows(drop_rows); }

// Sittuyin: the set-up drops, and pawns that promote to the general in
// place or by a diagonal step, only while the side has no general, never
// by a capture, and not onto a square where the new general gives check
// or attacks a piece.
const family_row_t sittuyin_rows[] = {
    {"sittuyin", "8/6k1/4P3/3P4/2P5/8/6K1/8[-] w - - 0 1", 3, 1231},
    {"sittuyin", "8/2P3k1/8/8/8/8/4p1K1/8[-] w - - 0 1", 3, 1849},
    {"sittuyin", "r7/2P3k1/3n4/8/8/8/4p1K1/7R[-] b - - 0 1", 3, 20716},
    {"sittuyin", "4k3/3P4/2P1P3/8/8/8/3p4/4K3[-] w - - 0 1", 3, 182},
    {"sittuyin", "8/8/4pppp/pppp4/4PPPP/PPPP4/8/6K1[FRRSSNNkfrrssnn] b - - 0 1", 2, 5632},
};

TEST(rule_families, sittuyin_promotions) { expect_family_rows(sittuyin_rows); }

// Gating: pieces dropped on the square a back-rank piece leaves, also on
// castling, with a rook on the e-file pinning or attacking.
const family_row_t gating_rows[] = {
    {"seirawan", "4k3/8/8/8/8/8/8/RN2K2R[H] w KQBEH - 0 1", 3, 9383},
    {"seirawan", "4k3/8/8/4r3/8/8/8/RN1BKN1R[HE] w KQABDEFGH - 0 1", 3, 12755},
    {"seirawan", "4k3/4r3/8/8/8/8/8/R2NK2R[E] w KQDEH - 0 1", 3, 4420},
};

TEST(rule_families, gating) { expect_family_rows(gating_rows); }

// Hoppers and lame leapers (xiangqi cannons and horses, facing kings), and
// promotions with limits and zones on the wide boards and in the shatranj
// family.
const family_row_t board_piece_rows[] = {
    {"xiangqi", "4k4/9/4c4/9/9/9/4R4/9/9/3K5 b - - 0 1", 4, 19217},
    {"xiangqi", "3akae2/9/4e4/9/2h1c4/9/4C4/9/4H4/3AKAE2 w - - 0 1", 3, 419},
    {"xiangqi", "4k4/4a4/9/9/9/9/9/9/4A4/4K4 w - - 0 1", 4, 298},
    {"xiangqi", "2ea1a3/4k4/9/p1p1p1p1p/9/9/P1P1P1P1P/4C4/9/2EAKAE2 w - - 0 1", 3, 4780},
    {"grand", "k9/2P7/10/10/10/10/10/10/p9/RRNNBBQ1KC w - - 0 1", 3, 5949},
    {"grand", "1k8/P1P7/10/10/10/10/10/10/10/RR2K5 w - - 0 1", 3, 2904},
    {"courier", "6k5/1P10/12/12/12/12/1p10/5K6 w - - 0 1", 3, 276},
    {"makruk", "4k3/8/8/1P6/4p3/8/8/3K4 w - - 0 1", 4, 2000},
    {"makruk", "4k3/8/2s1m3/3S4/2M5/8/8/4K3 w - - 0 1", 3, 2064},
    {"shatranj", "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1", 4, 1614},
};

TEST(rule_families, board_pieces) { expect_family_rows(board_piece_rows); }

// The test variant's pieces that the other engine has too (lame horse, silver
// and gold generals, ferz, wazir, dragon king and horse, archbishop,
// chancellor), in play with castling and promotions; the engine was given
// the same pieces in a variants file of its own. Below, the Lion, Zebra and
// Dabbabah, which it has not, counted by hand.
const family_row_t test_piece_rows[] = {
    {"test", "4k3/8/8/3H4/8/2S1G3/8/4K3 w - - 0 1", 3, 2006},
    {"test", "r3k2r/ppp1pppp/2h1s3/3J4/4I3/2G1F3/PPPWPPPP/R3K2R w KQkq - 0 1", 3, 60396},
    {"test", "4k3/1P6/8/8/3h4/8/6p1/4K3 w - - 0 1", 3, 1163},
    {"test", "rh1gk1hr/pps1ppsp/8/8/8/8/PPS1PPSP/RH1GK1HR w KQkq - 0 1", 3, 10889},
    {"test", "4k3/3s4/8/3H4/8/8/8/4K3 b - - 0 1", 3, 807},
    {"test", "4k3/4h3/8/8/8/8/8/R3K2R b KQ - 0 1", 3, 2540},
    {"test", "2j1k3/8/4i3/8/8/1A3C2/8/4K3 w - - 0 1", 3, 32245},
    {"test", "4k3/8/8/3wf3/3FW3/8/8/4K3 w - - 0 1", 4, 21174},
    // Lion d4 with black pawns on d5 and d6. Quiet: the 25 squares b2-f6
    // less d4, d5 and d6 (22), plus the stay move. Captures: d5 alone, d5
    // and d6 together, d5 and on to c4, c5, c6, e4, e5 or e6, d5 and back
    // to d4 (9), and d6 by a jump, once (1). King a1: a2, b1, b2.
    // 23 + 10 + 3 = 36.
    {"test", "7k/8/3p4/3p4/3L4/8/8/K7 w - - 0 1", 1, 36},
    // Zebra d4: all eight (3,2) leaps; Dabbabah d1: b1, f1, d3; king a1:
    // a2, b1, b2. 8 + 3 + 3 = 14.
    {"test", "7k/8/8/8/3Z4/8/8/K2D4 w - - 0 1", 1, 14},
};

TEST(rule_families, test_variant_pieces) { expect_family_rows(test_piece_rows); }

// Hoppers on a chess board, the cannon of the variants file taken as the
// other engine's cannon: castling past its attack, promotion to it, en
// passant beside it, the start position.
const family_row_t cannon_rows[] = {
    {"Cannon Chess", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
    {"Cannon Chess", "4k3/8/4o3/8/8/8/4P3/4K3 w - - 0 1", 3, 432},
    {"Cannon Chess", "r3k2r/8/8/8/8/8/4o3/R3K2R w KQkq - 0 1", 3, 20879},
    {"Cannon Chess", "4k3/1P6/8/8/8/8/8/o2NK2O w - - 0 1", 3, 2710},
    {"Cannon Chess", "3ok3/8/8/3pP3/8/8/8/3OK3 w - d6 0 1", 3, 1609},
    {"Cannon Chess", "r1o1k2r/pp1ppppp/8/8/8/2O5/PP1PPPPP/R3K2R w KQkq - 0 1", 3, 29293},
};

TEST(rule_families, hoppers) { expect_family_rows(cannon_rows); }

// Pickups, on 4x4 with the black king on a4.
const family_row_t pickup_rows[] = {
    // Wazir b1, king d1. White: pick the wazir up; wazir a1, c1, b2; king
    // c1, c2, d2: 7.
    {"Pickup Square", "k3/4/4/1W1K[-] w - - 0 1", 1, 7},
    // Black's king answers with a3, b3 and b4, less b3 after Wb2 and after
    // Kc2: 3 + 3 + 3 + 2 + 3 + 2 + 3 = 19.
    {"Pickup Square", "k3/4/4/1W1K[-] w - - 0 1", 2, 19},
    // Black holds a wazir: besides its king moves it drops on every empty
    // square, 14 after the pickup and 13 otherwise: 19 + 14 + 6 * 13 = 111.
    {"Pickup Square", "k3/4/4/1W1K[w] w - - 0 1", 2, 111},
    // The cannon d4 checks the king d1 over the wazir d2. No pickup in
    // check (taking the screen away would end it): wazir c2, king c1 and
    // c2, and the held wazir dropped on d3 as a second screen: 4.
    {"Pickup Square", "k2o/4/3W/3K[W] w - - 0 1", 1, 4},
};

TEST(rule_families, pickups) { expect_family_rows(pickup_rows); }

// Promotion in place, on 4x4: pawn b3 in its zone (ranks 3 and 4, choices
// queen and knight), king a1, black king d4.
const family_row_t promote_here_rows[] = {
    // b3=Q and b3=N in place, b4=Q and b4=N (rank 4 promotes always), king
    // a2, b1, b2: 7.
    {"Promote Here", "3k/1P2/4/K3 w - - 0 1", 1, 7},
    // Black's king (c3, c4, d3): none after b3=Q (stalemate), all three
    // out of the check of b3=N, d3 after b4=Q, c3 and c4 after b4=N; the
    // pawn holds c4, so two after Ka2 and Kb1 and one after Kb2:
    // 0 + 3 + 1 + 2 + 2 + 2 + 1 = 11.
    {"Promote Here", "3k/1P2/4/K3 w - - 0 1", 2, 11},
};

TEST(rule_families, promotion_in_place) { expect_family_rows(promote_here_rows); }

// Special captures on 5x5.
const family_row_t special_capture_rows[] = {
    // Iron b3 stops the rook b1 and cannot be taken: rook b2, a1, c1, d1,
    // king d1, d2, e2: 7.
    {"Special Captures", "k4/5/1i3/5/1R2K w - - 0 1", 1, 7},
    // The viper c3 takes only elephants: c4, c2, c1, b3, d3, e3 and the
    // capture on c5, not the rook a3; king d1, d2, e2: 10.
    {"Special Captures", "k1e2/5/r1V2/5/4K w - - 0 1", 1, 10},
    // Rook c1 takes the amoeba c4 and becomes one (a (2,0) leaper): black's
    // king e5 keeps d5 and d4 (2; a rook on c4 would leave it d5 alone).
    // The other eight white moves: c2, c3, b1 and the king moves 6 each
    // (three king moves, three amoeba moves), Rd1 4, Re1 3 (check: Kd5,
    // Kd4, a4-e4 blocking). 2 + 6 * 6 + 4 + 3 = 45.
    {"Special Captures", "4k/2a2/5/5/K1R2 w - - 0 1", 2, 45},
    // Hound c2 may not take the hound c3, which the king d4 guards; the
    // rook a3 may. Hound: b1, b2, b3, c1, d1, d2, d3; rook: b3, a1, a2, a4,
    // a5 and the capture; king d1, e2 (d2 is held): 7 + 6 + 2 = 15.
    {"Special Captures", "5/3k1/R1h2/2H2/4K w - - 0 1", 1, 15},
    // Unguarded, the hound c3 can be taken by the hound c2: 8 + 2 = 10.
    {"Special Captures", "k4/5/2h2/2H2/4K w - - 0 1", 1, 10},
    // The rook c1 guards c3 only through c2, where the capturing hound
    // stands, so the hound c3 counts as unguarded: hound b1, b2, b3, d1,
    // d2, d3 and both captures; king e2, e4 (the hound c3 holds d2-d4):
    // 8 + 2 = 10.
    {"Special Captures", "k4/5/2h1K/2H2/2r2 w - - 0 1", 1, 10},
    // An iron piece stays untakeable in a variant without any other special
    // capture rule: the 7 moves of the first row, without Rxb3.
    {"Iron Only", "k4/5/1i3/5/1R2K w - - 0 1", 1, 7},
    // Rook a1 takes the elephant a4: black may then not take the elephant
    // c3 with its rook c5 (4 rook moves, Kd5: 5 replies). The other twelve
    // white moves: Ra2, Ra3, Rb1, Rc1 and the king moves 9 each (king 2,
    // rook 5, elephant 2), Rd1 8, Eb2, Eb4, Ed2 12 each (the c-file opens),
    // Ed4+ 3 (Kd5, Ke4, Kxd4). 5 + 7 * 9 + 8 + 3 * 12 + 3 = 115.
    {"Special Captures", "2r1k/e4/2E2/5/R3K w - - 0 1", 2, 115},
};

TEST(rule_families, special_captures) { expect_family_rows(special_capture_rows); }

// Captures returned to the loser's hand, on 4x4: rook a1, king d1, black
// wazir a3 and king d4. Rxa3 gives black the wazir: king c4 and 13 drops
// (14); Ra2, Rb1, Kc1 leave black 3 king and 3 wazir moves (6 each); Rc1,
// Kc2, Kd2 leave the king c4 alone (4 each): 14 + 3 * 6 + 3 * 4 = 44.
const family_row_t return_capture_rows[] = {
    {"Return Drops", "3k/w3/4/R2K[-] w - - 0 1", 2, 44},
};

TEST(rule_families, return_capture) { expect_family_rows(return_capture_rows); }

// A nightrider on 5x5: a1 with the black nightrider b3 in its way, king
// e1, black king a5. White: Nxb3 (check from b3 to a5: 3 king replies),
// Nc2 (king a4, b5; the rider c5, c1, a1, d4, d2: 7), Ne3 (check along
// c4-a5: 3), Kd1 and Ke2 (the rider holds d2; 3 king and 5 rider moves
// after each: 8): 3 + 7 + 3 + 8 + 8 = 29.
const family_row_t rider_rows[] = {
    {"Nightrider Square", "k4/5/1n3/5/N3K w - - 0 1", 2, 29},
};

TEST(rule_families, riders) { expect_family_rows(rider_rows); }

// A piece whose stepper part and leaper part reach the same squares: the
// Tori Shogi eagle d4 (steps up to 6 NE, NW and S, 2 SE and SW, and a king
// leap). Each square is one move. Empty board: NE e5 f6 g7, NW c5 b6 a7,
// S d3 d2, SE e3 f2, SW c3 b2, and the king leap adds c4, e4, d5 (15);
// king d1: c1, e1, c2, d2, e2. 15 + 5 = 20. With black swallows on e5
// and c3 the rays NE and SW end in captures there: 10 quiet moves and 2
// captures, and the king may not go to c2: 12 + 4 = 16.
const family_row_t overlap_rows[] = {
    {"torishogi", "3k3/7/7/3+F3/7/7/3K3[-] w 0 1", 1, 20},
    {"torishogi", "3k3/7/4s2/3+F3/2s4/7/3K3[-] w 0 1", 1, 16},
};

TEST(rule_families, stepper_and_leaper_reaching_one_square) { expect_family_rows(overlap_rows); }

}  // namespace
