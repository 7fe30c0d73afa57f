// The rule-family rows searched deeper, each count from the independent
// engine (Fairy-Stockfish 11.1) as in the quick rows.

#include "../rule_families_fixture.h"

namespace {

const family_row_t deep_rows[] = {
    // En passant and castling edge cases.
    {"chess", "8/8/8/R2pP2k/8/8/8/4K3 w - d6 0 2", 5, 202178},
    {"chess", "r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq - 0 1", 4, 489635},
    {"chess", "r3k2r/8/8/8/8/8/1b6/R3K2R w KQkq - 0 1", 4, 510591},
    {"chess", "r3k2r/8/8/8/8/8/3n4/R3K2R w KQkq - 0 1", 4, 404616},
    {"capablanca", "rnbqakcbnr/pppppppppp/10/10/10/10/PPPPPPPPPP/R4K3R w KQkq - 0 1", 4, 851350},
    // Drops and promotions in hand games.
    {"crazyhouse", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R[QRBNPqrbnp] w KQkq - 0 1", 3, 8345731},
    {"crazyhouse", "4k3/8/8/8/8/5q2/8/4K2R[NBnb] w K - 0 1", 3, 1204907},
    {"shogi", "8k/9/7PP/9/9/9/9/9/K8[LNPlnp] w - - 0 1", 3, 4561353},
    {"minishogi", "2k2/5/5/5/2K2[PSGBRpsgbr] w - - 0 1", 3, 818532},
    // Hoppers and the test variant's pieces.
    {"Cannon Chess", "r3k2r/8/8/8/8/8/4o3/R3K2R w KQkq - 0 1", 4, 671479},
    {"Cannon Chess", "r1o1k2r/pp1ppppp/8/8/8/2O5/PP1PPPPP/R3K2R w KQkq - 0 1", 4, 761024},
    {"test", "r3k2r/ppp1pppp/2h1s3/3J4/4I3/2G1F3/PPPWPPPP/R3K2R w KQkq - 0 1", 4, 1517952},
};

TEST(rule_families_deep, rows) { expect_family_rows(deep_rows); }

}  // namespace
