#pragma once
// The help table: one row per topic with its usage line and its text.

// One topic. A row without usage prints its topic in its place; the row
// "all" has no text. A row with a null topic ends the table.
struct help_topic_t {
  const char* topic;
  const char* usage;
  const char* text;
};

constexpr int help_topic_count = 43;
extern const help_topic_t help_topics[help_topic_count + 1];

// Prints the help for a topic ("help [topic]"): "all" prints every entry,
// a known topic its entry ("help" and "skill" with their lists), anything
// else only the list of topics.
void print_help(const char* topic);
