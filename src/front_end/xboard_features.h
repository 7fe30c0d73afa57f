#pragma once
// The xboard "feature" lines: everything at "protover", the variants list
// and the combo that chooses what "fairy" stands for.

// The variants feature line, the fairy combo and every option line.
void send_features();
// The feature line with the name, version and variants list.
void send_variants_feature();
// The "Variant fairy selects" combo line.
void send_fairy_option();
