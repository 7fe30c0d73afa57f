#pragma once
// Variants from variant-description files. A file is indexed once by
// load_variant_file, which lists every block it holds (title and board
// size, read from the "Variant:" and "Board:" lines) in the process-wide
// user-variant list; the factory looks names up there and load_user_variant
// builds the game of one block when it is asked for.

#include <cstdio>

struct game_t;

// One indexed variant. The list owns every text (heap copies, freed with
// std::free).
struct user_variant_t {
  char* file;         // The path under which the file was indexed.
  char* xboard_name;  // The name offered to the GUI and matched by the factory.
  char* name;         // The block's title.
  int files, ranks;   // The size of the block's "Board:" line.
};

// The user variants in the order found, file after file; grows by 8 rows.
struct user_variant_list_t {
  user_variant_t* rows = nullptr;
  int count = 0;
  int capacity = 0;
};
inline user_variant_list_t user_variants;

// Indexes a file: appends a row for every "Board:" line of a block. Does
// nothing when the file cannot be opened or a row of that path (the same
// text) exists. A "Board:" line before any "Variant:" line, or one whose
// size does not read as two positive numbers, gives no row.
void load_variant_file(const char* path);

// Frees the texts of row index and moves the last row into its place.
void remove_user_variant(int index);

// The first row whose xboard name is the name, or null.
const user_variant_t* find_user_variant(const char* xboard_name);

// The xboard name of a title: lower case, white space as "_", ending before
// the first character after the first that is no letter, digit, white
// space or "-", and before white space that is not followed by a letter or
// digit. Writes at most size - 1 characters and a NUL.
void xboard_variant_name(const char* title, char* name, size_t size);

// Builds the game of the block of the file whose "Variant:" line contains
// the title, or returns null: the file cannot be opened, no block is found,
// its size is refused or unreadable, or the reader refuses the block. A
// failure is reported (report_variant_error) and leaves the process-wide
// board tables as they were.
game_t* load_user_variant(const char* path, const char* title);

// The reason the last load_user_variant failed ("" after a success).
const char* last_variant_error();

// Reports a failed load: "tellusererror" through the process-wide xboard
// callback when one is set, else a line on standard error; also kept for
// last_variant_error.
void report_variant_error(const char* message);
