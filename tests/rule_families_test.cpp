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

}  // namespace
