#pragma once
// Readable names for the cases of parametrised tests: a case's description
// with every character a test name cannot hold turned into "_".

#include <gtest/gtest.h>

#include <cctype>
#include <string>

inline std::string CaseName(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

// A name generator for INSTANTIATE_TEST_SUITE_P from a case's member holding
// its description: testing::ValuesIn(cases), CaseNameFrom(&Case::name).
template <typename Case, typename Text>
auto CaseNameFrom(Text Case::*member) {
    return [member](const testing::TestParamInfo<Case>& info) { return CaseName(info.param.*member); };
}
