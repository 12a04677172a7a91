// Formatted as .clang-format would not have it: the format check must name this file.
int  drifted( int a ){return a;}
