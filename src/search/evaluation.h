#pragma once
// The static evaluation of a position. evaluate and evaluate_verbose are
// members of the game object (game_template.h); their working data live in
// evaluation.cpp and nothing outlives a call except the evaluation cache.

// Largest size of a static score. Sums are kept wide while the terms are
// added up, and the score is clamped to this once at the end, so that no
// position on any board wraps round or looks like a mate score.
constexpr int evaluation_limit = 15000;
