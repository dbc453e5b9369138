#pragma once
// GCC 12 at -O3 warns -Wrestrict about building a std::string from a short
// literal and another string (its bug 105329: an overlap that cannot
// happen). Put these around the one statement it names; other compilers
// see nothing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define GCC12_RESTRICT_FALSE_POSITIVE_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define GCC12_RESTRICT_FALSE_POSITIVE_END _Pragma("GCC diagnostic pop")
#else
#define GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
#define GCC12_RESTRICT_FALSE_POSITIVE_END
#endif
