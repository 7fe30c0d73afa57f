#pragma once
// The two chess test suites built into the program, as lists of EPD lines
// (FEN fields, then operations separated by ";") ended by a null entry:
// WAC with a "bm" (best moves) and an "id" per line, STS with "bm", "id"
// and, in most lines, a "c0" list of moves with their points.

extern const char* const wac_positions[];
extern const char* const sts_positions[];
