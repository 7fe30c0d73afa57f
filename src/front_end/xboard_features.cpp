#include "front_end/xboard_features.h"

// Placeholders until the feature lines are built.
void send_features() {}
void send_variants_feature() {}
void send_fairy_option() {}
