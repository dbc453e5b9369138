#pragma once
// Where the list of worksheet files stands over the sheet: the load and the
// delete dialogue draw it there, and a click picks a name from it there.
inline constexpr int kFileListFirstRow = 3;
inline constexpr int kFileListLastRow = 22;  // a key prompt comes before the list would reach row 23
inline constexpr int kFileListFirstColumn = 5;
