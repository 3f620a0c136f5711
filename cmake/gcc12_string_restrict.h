// GCC 12 warns of an overlapping copy (-Wrestrict) inside its own string header wherever a
// literal is put before a moved string ("a" + std::move(s)): a known false positive of that
// compiler. The header is read here first, with that warning off for the header's own lines,
// so that the warning still speaks for the project's code. CMakeLists.txt puts this before every
// source, for GCC 12 only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
