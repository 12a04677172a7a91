// The object file of an engine module that has headers only.
