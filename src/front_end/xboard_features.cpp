/*
 * Writes the feature lines that tell xboard which variants and options the engine has, with
 * current values read from the settings. send_features runs the whole sequence, starting with the
 * variants line and the fairy combo, which can also be sent on their own. Long lines are built
 * from many send calls: one call opens a quoted value, helpers append entries, and the last call
 * closes the quote and ends the line, so no other output may come between them.
 */
#include "front_end/xboard_features.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "front_end/settings.h"
#include "front_end/version.h"
#include "game/output.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

void send_user_variant_names() {
  for (int i = 0; i < user_variants.count; i++) send("%s,", user_variants.rows[i].xboard_name);
}

// Skips "chess": xboard knows standard chess as "normal", which send_variants_feature puts at the
// end of the list.
void send_builtin_names() {
  for (const variant_entry_t& entry : variant_table)
    if (std::strcmp(entry.name, "chess") != 0) send("%s,", entry.name);
}

// Leaves out "normal" because the caller sends it last, without a comma, to close the list.
void send_alias_names() {
  for (const variant_alias_t& alias : variant_aliases)
    if (std::strcmp(alias.alias, "normal") != 0) send("%s,", alias.alias);
}

// Each board size of the built-in table once, as "FxR+H_fairy".
void send_fairy_sizes() {
  std::string seen;
  for (const variant_entry_t& entry : variant_table) {
    // A row with 9 files, 10 ranks and holdings 0 becomes "9x10+0".
    const std::string size = std::to_string(entry.files) + "x" + std::to_string(entry.ranks) +
                             "+" + std::to_string(entry.holdings);
    if (seen.find(size) != std::string::npos) continue;
    seen += " " + size + " ";
    send("%s_fairy,", size.c_str());
  }
}

// The variant that the user alias names (after its first "="), or null.
const char* alias_target(const std::string& alias) {
  // Points into the alias's own buffer, so the result is good only until that string changes.
  // "a=b" gives "b", while "a=" gives an empty string rather than null.
  const size_t equals = alias.find('=');
  return equals == std::string::npos ? nullptr : alias.c_str() + equals + 1;
}

void send_skill_combo() {
  send("feature option=\"Level -combo");
  // The star marks the current level for xboard; the first entry takes no separator before it.
  for (int i = 0; i < skill_level_count; i++)
    send(" %s%s%s", i == 0 ? "" : "/// ", skill_levels[i].value == skill_level ? "*" : "",
         skill_levels[i].name);
  send("\"\n");
}

}  // namespace

void send_variants_feature() {
  send("feature setboard=1 time=1 sigint=0 colors=0 highlight=1 ping=1 memory=1 analyze=1 "
       "pause=1 nps=1 qorb=1 myname=\"%s %s\" myversion=\"[%s]\"",
       program_name, program_version.short_text, program_version.long_text);
  send(" variants=\"");
  const char* target = alias_target(user_alias);
  if (user_variants_first) {
    send_user_variant_names();
    if (target) send("%s,%s,", target, user_alias.substr(0, user_alias.find('=')).c_str());
    send_builtin_names();
  } else {
    send_builtin_names();
    if (target) send("%s,", target);
    send_user_variant_names();
  }
  send_alias_names();
  send_fairy_sizes();
  send("normal\"\n");
}

void send_fairy_option() {
  send("feature option=\"Variant fairy selects -combo ");
  for (int i = 0; i < variant_count; i++) {
    const variant_entry_t& entry = variant_table[i];
    send("%s%s (%dx%d+%x)", i == 0 ? "" : " /// ", entry.name, entry.files, entry.ranks,
         entry.holdings);
  }
  for (int i = 0; i < user_variants.count; i++)
    send(" /// %s (%dx%d)", user_variants.rows[i].xboard_name, user_variants.rows[i].files,
         user_variants.rows[i].ranks);
  for (int i = 0; i + 1 < variant_alias_count; i++) {
    const variant_alias_t& alias = variant_aliases[i];
    if (std::strcmp(alias.alias, "normal") == 0) continue;
    send(" /// %s (= %s)", alias.alias, alias.canonical);
  }
  send("\"\n");
}

void send_features() {
  send_variants_feature();
  send_fairy_option();
  send("feature option=\"Mate search -combo %sDisabled /// %sEnabled for drop games /// %sEnabled\"\n",
       option_mate_search == 0 ? "*" : "", option_mate_search == 1 ? "*" : "",
       option_mate_search == 2 ? "*" : "");
  send_skill_combo();
  send("feature option=\"MultiPV -spin %d 1 256\"\n", multipv);
  send("feature option=\"Draw offer threshold -spin %d 0 1000\"\n", int(draw_threshold));
  send("feature option=\"Moves before draw offer (0 to disable) -spin %d 0 1000\"\n", draw_count);
  // A resign threshold held as a negative score is shown by its size, -900 as 900, since the
  // spin's range starts at 100.
  send("feature option=\"Resign threshold -spin %d 100 %d\"\n", std::abs(int(resign_threshold)),
       16000);
  send("feature option=\"Moves before resigning (0 to disable) -spin %d 0 1000\"\n", resign_count);
  send("feature option=\"Randomise opening moves -spin %d 0 40\"\n", int(random_ply_count));
  send("feature option=\"Random amplitude (0 to disable) -spin %d 0 100\"\n",
       int(random_amplitude));
  // The table ends at a row with a null label. An inverted row shows the opposite of its variable,
  // so a stored true is sent as 0.
  for (const bool_option_t* row = bool_options; row->label; row++)
    send("feature option=\"%s -check %d\"\n", row->label,
         row->invert ? 1 - int(*row->value) : int(*row->value));
  send("feature option=\"Variant 'normal' is -string %s\"\n", normal_variant);
  send("feature option=\"Set variant alias -string %s\"\n", user_alias.c_str());
  send("feature option=\"Variant configuration file -file %s\"\n", fairy_file.c_str());
  send("feature option=\"Evaluation parameter file -file %s\"\n", eval_file.c_str());
}
