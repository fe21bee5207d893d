// The expression language of the "コードの実行" command: one line of integer arithmetic that
// reads and assigns common and stage variables, character statuses and system statuses.
#pragma once
#include <cstdint>
#include <string>

class cChara;

// Set by every error of the last evaluation; cleared by EvalCode.
extern int32_t g_bCodeError;

// Groups and function calls nest at most this deep; deeper sets the error flag without a box.
constexpr int CODE_NEST_MAX = 64;

// Evaluates the code for the running character: 1 on success, 0 when an error occurred (the
// assignments made before it stay). A change of that character's HP or SP starts its gauge.
int EvalCode(const std::string& strCode, cChara* pChara);
// Replaces parenthesised groups and "rand(...)" calls by their values, then evaluates the flat
// text; its value, or 0 after an error.
int EvalCodeParens(const std::string& strText, cChara* pChara, int nDepth = 0);
// Tokenises and evaluates a text without groups: the value of the last operation, else of the
// last operand (0 for an empty text); 0 after an error.
int EvalCodeTokens(const std::string& strText, cChara* pChara);
