// Records and the files they are read from and written to.
//
// Every record of the system derives from `data_object` and reads or writes
// itself, one record per call, through a `data_file`: a thin owner of an open
// standard-library stream and of its file name. Record classes use the stream
// directly (get_fp); data_file adds no buffering, line counting or error state.
#ifndef JTKIT_DATAFILE_H
#define JTKIT_DATAFILE_H

#include <cstdio>
#include <string>

class data_file;

class data_object {
 public:
  virtual ~data_object() {}
  // The record's key text; null when the record has none.
  virtual char* label() { return nullptr; }
  // Reads the next record from f; 1 when read, 0 at the end or on an error.
  virtual short input(data_file& f) { return 0; }
  // Writes this record to f; 1 on success, 0 on failure.
  virtual short output(data_file& f) { return 0; }
  // The open stream of f (null when f is closed).
  FILE* get_fp(data_file& f);
};

class data_file {
 public:
  data_file();
  virtual ~data_file();  // closes the file
  data_file(const data_file&) = delete;
  data_file& operator=(const data_file&) = delete;

  // Closes what is held, then opens name with mode. 1 opened; 0 failed
  // (code 2 "Could not open file %s\n", or 12 without text); a failed open
  // leaves the object closed, without a name.
  short open(const char* name, const char* mode);
  // Frees the name and closes the stream; nothing on a closed file.
  void close();
  // Closes the stream and reports whether everything written reached the
  // file (1) or a write, flush or close failed (0). Frees the name.
  short close_checked();

  // The stream operations forward to the standard library on the open
  // stream; on a closed file they fail (EOF, null or -1). fprintf's count is
  // held at 32767 for a longer write.
  short fprintf(const char* format, ...);
  char* fgets(char* buf, short n);
  short fgetc();
  short ungetc(short c);
  short fseek(long offset, short origin);
  long ftell();

  // Reads one whole line of any length without its line end ('\n', and one
  // '\r' before it). 1 when a line was read (the last line may lack '\n'),
  // 0 at end of file with nothing read.
  short read_line(std::string& line);

  FILE* fp;        // the open stream; null when closed
  char* filename;  // copy of the name given to open; null when closed
};

// Reads one whole line of any length from fp, as data_file::read_line does.
short read_whole_line(FILE* fp, std::string& line);

#endif  // JTKIT_DATAFILE_H
