// A family model header.
