/*
 * Turns a variant name into a new game or into the name of a built-in variant. Both lookups run
 * the same loop: try the name, and if nothing has it, replace it through the alias table and try
 * again, with at most two replacements. create_variant_game also asks the user variants in each
 * round, before the built-in ones. Two alias rows point at writable buffers, so what "normal" and
 * "fairy" reach depends on the text there at the time of the call.
 */
#include "variants/variant_table.h"

#include <cstring>

#include "variants/variants.h"
#include "variants/variants_file.h"

// The alias table holds the addresses of these two buffers, so new text here redirects "normal" or
// "fairy" from the next lookup on.
char normal_variant[variant_name_size] = "chess";
char fairy_variant[variant_name_size] = "chess";

// Keep variant_count equal to the number of rows: a surplus row does not compile, but a missing
// one leaves a null name that find_builtin would pass to strcmp.
const variant_entry_t variant_table[variant_count] = {
    {8, 8, 0, "chess", create_chess},
    {8, 8, 0, "seirawan", create_seirawan},
    {8, 8, 0, "shatar", create_shatar},
    {8, 8, 0, "makruk", create_makruk},
    {8, 8, 0, "shatranj", create_shatranj},
    {8, 8, 6, "sittuyin", create_sittuyin},
    {8, 8, 6, "crazyhouse", create_crazyhouse},
    {8, 8, 6, "chessgi", create_chessgi},
    {8, 8, 0, "asean", create_asean},
    {8, 8, 0, "ai-wok", create_ai_wok},
    {8, 8, 0, "super", create_super},
    {8, 8, 0, "spartan", create_spartan},
    {8, 8, 1, "pocketknight", create_pocketknight},
    {8, 8, 0, "kingofthehill", create_kingofthehill},
    {8, 8, 0, "knightmate", create_knightmate},
    {8, 8, 0, "berolina", create_berolina},
    {6, 6, 0, "losalamos", create_losalamos},
    {5, 5, 0, "micro", create_micro},
    {10, 8, 0, "capablanca", create_capablanca},
    {10, 8, 0, "gothic", create_gothic},
    {10, 8, 0, "embassy", create_embassy},
    {10, 8, 0, "greatshatranj", create_greatshatranj},
    {12, 8, 0, "courier", create_courier},
    {10, 10, 0, "grand", create_grand},
    {10, 10, 0, "opulent", create_opulent},
    {12, 12, 0, "omega", create_omega},
    {5, 5, 5, "minishogi", create_minishogi},
    {9, 9, 0, "shoshogi", create_shoshogi},
    {9, 9, 8, "shogi", create_shogi},
    {7, 7, 6, "torishogi", create_torishogi},
    {9, 10, 0, "xiangqi", create_xiangqi},
};

const variant_alias_t variant_aliases[variant_alias_count] = {
    {normal_variant, "normal"},
    {"chess", "chess960"},
    {"chess", "fischerandom"},
    {"chess", "fischerrandom"},
    {"chess", "nocastle"},
    {"chess", "wildcastle"},
    {"greatshatranj", "great"},
    {"capablanca", "caparandom"},
    {"minishogi", "minisho"},
    {"minishogi", "5x5+5_shogi"},
    {"torishogi", "tori"},
    {"torishogi", "7x7+6_shogi"},
    {"shoshogi", "sho"},
    {"shoshogi", "9x9+0_shogi"},
    {"kingofthehill", "king-of-the-hill"},
    {fairy_variant, "fairy"},
};

namespace {

const variant_entry_t* find_builtin(const char* name) {
  for (const variant_entry_t& entry : variant_table)
    if (std::strcmp(entry.name, name) == 0) return &entry;
  return nullptr;
}

const variant_alias_t* find_alias(const char* name) {
  for (const variant_alias_t& alias : variant_aliases)
    if (std::strcmp(alias.alias, name) == 0) return &alias;
  return nullptr;
}

}  // namespace

game_t* create_variant_game(const char* name, int depth) {
  if (!name) return nullptr;
  // With fairy_variant set to "sho", "fairy" becomes "sho" at depth 0 and "shoshogi" at depth 1;
  // the third round finds that in the table.
  for (;;) {
    // A user variant of that xboard name decides, even when it fails to load.
    if (const user_variant_t* row = find_user_variant(name))
      return load_user_variant(row->file, row->name);

    if (const variant_entry_t* entry = find_builtin(name)) return entry->create(entry->name);

    // At most two alias replacements, so that aliases naming each other end.
    const variant_alias_t* alias = depth > 1 ? nullptr : find_alias(name);
    if (!alias) break;
    name = alias->canonical;
    depth++;
  }
  // Compared after the loop, on the replaced name, so an alias buffer holding "test" arrives here
  // too.
  return std::strcmp(name, "test") == 0 ? create_test("test") : nullptr;
}

// The result points into the constant table, so it stays valid when the alias buffers are
// rewritten.
const char* lookup_variant(const char* name, int level) {
  if (!name) return nullptr;
  for (;;) {
    if (const variant_entry_t* entry = find_builtin(name)) return entry->name;
    const variant_alias_t* alias = level > 1 ? nullptr : find_alias(name);
    if (!alias) return nullptr;
    name = alias->canonical;
    level++;
  }
}
