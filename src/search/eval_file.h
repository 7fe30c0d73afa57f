#pragma once
// The evaluation-parameter file: per piece type its value pair and its two
// piece-square tables, as plain text. The game's read_eval_file,
// write_eval_file and print_pst operations (game_template.h) are built on
// the helpers here.
//
// The file holds sections that begin with a "Variant:" line listing the
// names it applies to (separated by commas); in an applying section a
// "Value NAME MG EG" line sets a value pair, and "PST NAME MG {" or
// "PST NAME EG {" starts a table whose numbers follow in square order.
// "#" starts a comment.

#include <cstdio>

// Whether a "Variant:" text names the variant: one of its comma-separated
// items, trimmed, equals the name. An empty or missing name matches only
// an empty text.
bool eval_file_names_variant(const char* text, const char* name);
