// A state header.
