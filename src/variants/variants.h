#pragma once
// The built-in variants. Each set-up builds a complete, finalised game of
// its variant and hands it to the caller, who owns it and deletes it
// through game_t; the game has no position until start_new_game. The name
// argument is the name the variant was asked for; no set-up reads it.

struct game_t;

// Chess and close relatives (8 x 8 and smaller).
game_t* create_chess(const char* name);
game_t* create_pocketknight(const char* name);
game_t* create_knightmate(const char* name);
game_t* create_berolina(const char* name);
game_t* create_kingofthehill(const char* name);
game_t* create_losalamos(const char* name);
game_t* create_micro(const char* name);
game_t* create_super(const char* name);
game_t* create_spartan(const char* name);

// Pieces from a hand: drops and gating.
game_t* create_crazyhouse(const char* name);
game_t* create_chessgi(const char* name);
game_t* create_seirawan(const char* name);

// The shatranj family.
game_t* create_shatranj(const char* name);
game_t* create_makruk(const char* name);
game_t* create_ai_wok(const char* name);
game_t* create_asean(const char* name);
game_t* create_sittuyin(const char* name);
game_t* create_shatar(const char* name);

// Small shogi variants.
game_t* create_minishogi(const char* name);
game_t* create_torishogi(const char* name);

// The Capablanca family (10 x 8).
game_t* create_capablanca(const char* name);
game_t* create_gothic(const char* name);
game_t* create_embassy(const char* name);

// Chess variants on more than 64 squares.
game_t* create_grand(const char* name);
game_t* create_opulent(const char* name);
game_t* create_greatshatranj(const char* name);
game_t* create_courier(const char* name);

// Shogi and sho shogi (9 x 9).
game_t* create_shogi(const char* name);
game_t* create_shoshogi(const char* name);

// Chinese chess (9 x 10).
game_t* create_xiangqi(const char* name);

// Omega chess (10 x 10 plus four corner squares).
game_t* create_omega(const char* name);

// The test variant: chess armies and eighteen types without given values.
game_t* create_test(const char* name);
