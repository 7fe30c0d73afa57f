#include "front_end/perft_tables.h"

// Each count is the number of leaf nodes of the legal move tree of the
// position to the row's depth.

const perft_test_t chess_perft_tests[] = {
    // The start position and the well-known middle-game positions: castling,
    // en passant, promotions and pins together.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    // En passant that would leave the own king in check, en passant that
    // gives check, castling that gives check, castling rights lost and
    // castling prevented, promotion out of and into check, discovered check,
    // stalemate and checkmate at the horizon.
    {"3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 6, 1015133},
    {"8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, 1004658},
    {"4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
    // Checkmate and stalemate at the root: no moves at all.
    {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1, 0},
    {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 1, 0},
    // En passant against a rank pin, and en passant that takes the checker.
    {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 1, 6},
    {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 3, 863},
    {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 2, 50},
    // Shallow counts of the first positions.
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
    // Castling with single rooks and with both, with one right lost.
    {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", 6, 764643},
    {"r3k3/8/8/8/8/8/8/4K3 w q - 0 1", 6, 1001523},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 5, 7594526},
    {"r3k2r/8/8/8/8/8/8/1R2K2R w Kkq - 0 1", 4, 328965},
    {"1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", 4, 334705},
    {"r3k1r1/8/8/8/8/8/8/R3K2R b KQq - 0 1", 4, 316214},
    // Promotions of both sides, with captures on the promotion rank.
    {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1", 5, 3605103},
    {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 4, 182838},
    {"8/PPPk4/8/8/8/8/4Kppp/8 w - - 0 1", 5, 1533145},
    {"8/Pk6/8/8/8/8/6Kp/8 b - - 0 1", 6, 1030499},
    // Minor and major pieces alone.
    {"8/1n4N1/2k5/8/8/5K2/1N4n1/8 w - - 0 1", 5, 570726},
    {"B6b/8/8/8/2K5/4k3/8/b6B w - - 0 1", 5, 1320507},
    {"R6r/8/8/2K5/5k2/8/8/r6R b - - 0 1", 4, 771368},
    {"6kq/8/8/8/8/8/8/7K w - - 0 1", 6, 391507},
    {"K7/8/8/3Q4/4q3/8/8/7k w - - 0 1", 5, 166741},
    // Pawn endings searched deep.
    {"8/8/8/8/8/K7/P7/k7 w - - 0 1", 7, 45628},
    {"8/2k1p3/3pP3/3P2K1/8/8/8/8 w - - 0 1", 7, 221609},
    {"K7/p7/k7/8/8/8/8/8 w - - 0 1", 7, 12377},
    {"8/8/3k4/3p4/8/3P4/3K4/8 w - - 0 1", 7, 1055522},
    {"k7/8/3p4/8/3P4/8/8/7K b - - 0 1", 7, 132804},
    {"3k4/3pp3/8/8/8/8/3PP3/3K4 w - - 0 1", 7, 1694225},
    {"8/8/8/8/8/8/6k1/4K2R b K - 0 1", 5, 10485},
    {nullptr, 0, 0},
};

const perft_test_t spartan_perft_tests[] = {
    // The start position: two black kings, hoplites that leap two squares from
    // their start rank, white castling.
    {"lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -", 5, 11712515},
    // A middle game with captains and a hoplite in the centre.
    {"lgk1ckwl/hhh2hhh/3h4/3ch3/4P3/2N2N2/PPPP1PPP/R1BQK2R w KQ - 0 1", 5, 29713932},
    // One black king left: hoplites promote, to a king among the choices, and
    // a hoplite that attacks f1 keeps white from castling short.
    {"8/2k5/8/8/8/8/h4h2/R3K2R b KQ - 0 1", 5, 1976337},
    // Both black kings attacked at once: black is in check.
    {"l1k2k1l/hh4hh/8/2Q5/8/8/PP3PPP/4K3 b - - 0 1", 5, 4219407},
    // White promotes, and may take one of the two black kings.
    {"3k1k2/1P4P1/8/8/8/8/3h4/4K3 w - - 0 1", 5, 580987},
    // Lieutenant, captain, warlord and general in the open; a black king next
    // to white pawns.
    {"4k3/2l5/3c4/1w3g2/8/2NP1k2/PP3PPP/R3K2R w KQ - 0 1", 5, 34661542},
    // White in check from the warlord's knight leap.
    {"lgkc1kwl/hhh1hhhh/8/8/3h4/5w2/PPPPPPPP/R3K2R w KQ - 0 1", 5, 2590935},
    {nullptr, 0, 0},
};

const perft_test_t shogi_perft_tests[] = {
    // Drops of every type: no pawn on a file that holds one, no piece where
    // it could never move again.
    {"3lkl3/3n1n3/9/9/9/2p6/9/P8/4K4 [PLNSGBRrbgsnlp] w 0 1", 1, 485},
    // Bishops exchanged: both in hand.
    {"lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL [Bb] w 0 1", 3, 280687},
    // After two pawn moves.
    {"lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL [-] w 0 1", 4, 2000286},
    {nullptr, 0, 0},
};

const perft_test_t xiangqi_perft_tests[] = {
    // A middle game: cannon screens, blocked horses and elephants, pawns
    // across the river, the kings' file.
    {"1reaka2R/5r3/6h2/2p1p1p2/4P1eP1/PpC3Ec1/1hPR2P2/2H2AH2/1c2K1p2/2EAC4 w - - 0 1", 2, 2265},
    // Rook, cannon and horse against the palace.
    {"3k5/4a4/4ea3/p3p3p/2e3p2/P1P1P1r1P/9/4E1H2/3RA4/2EAK2c1 w - - 0 1", 4, 124960},
    // The start position.
    {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w - - 0 1", 5, 133312995},
    {nullptr, 0, 0},
};

const perft_test_t seirawan_perft_tests[] = {
    // Castling with gating on the king's or the rook's square.
    {"r3k2r/pppqbppp/2np1n2/4p3/2B1P1b1/2NP1N2/PPPB1PPP/R3K2R[HEhe] w KQkq - 0 1", 1, 64},
    // Promotions to hawk and elephant; gating from rooks and king.
    {"r3k2r/1P4P1/8/8/8/8/8/R3K2R[HEhe] w KQkq - 0 1", 1, 106},
    // The start position and an open game.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KGFDCBQkgfdcbq - 0 1", 4, 782599},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R[HEhe] w KDCBQkfdcq - 4 4", 4, 4590018},
    {nullptr, 0, 0},
};

const perft_test_t sittuyin_perft_tests[] = {
    // The set-up phase: every move a drop, rooks only on the first rank.
    {"8/8/4pppp/pppp4/4PPPP/PPPP4/8/8[KFRRSSNNkfrrssnn] w - - 0 1", 4, 43454464},
    {"8/8/4pppp/pppp4/4PPPP/PPPP4/8/8[KFRRSSNNkfrrssnn] w - - 0 1", 4, 43454464},
    {nullptr, 0, 0},
};

const perft_test_t crazyhouse_perft_tests[] = {
    // Drops after captures, and promoted pieces that return to the hand as
    // pawns.
    {"rnb1kbnr/Ppp1pppp/p7/3q4/8/8/PPPP1PPP/RNBQKBNR[p] w KQkq - 0 4", 4, 5225501},
    {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R[-] w KQkq - 1 5", 4, 1778500},
    {"4k3/1Pp5/8/8/7Q~/r~7/5pP1/4K3[Nn] w - - 0 1", 4, 1407704},
    {nullptr, 0, 0},
};

const perft_table_t perft_tables[perft_table_count] = {
    {"Chess", "chess", chess_perft_tests},
    {"Spartan", "spartan", spartan_perft_tests},
    {"Shogi", "shogi", shogi_perft_tests},
    {"XiangQi", "xiangqi", xiangqi_perft_tests},
    {"Seirawan", "seirawan", seirawan_perft_tests},
    {"Sittuyin", "sittuyin", sittuyin_perft_tests},
    {"Crazyhouse", "crazyhouse", crazyhouse_perft_tests},
};
