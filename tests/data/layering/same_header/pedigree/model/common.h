// A family model header with the name of a toolkit header.
