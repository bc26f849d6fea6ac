#pragma once

// In the order in which they sort.
enum eNameCharClass : short
{
    NAMECHAR_END = 0,
    NAMECHAR_UNDERSCORE = 1,
    NAMECHAR_DIGIT = 2,
    NAMECHAR_OTHER = 3,
    NAMECHAR_LETTER = 6
};

eNameCharClass GetNameCharClass(char c);

// -1, 0 or 1. Runs of digits compare by value and letters without regard to case, so "n2" sorts before "N10".
int CompareNamesNatural(const char* a, const char* b);
