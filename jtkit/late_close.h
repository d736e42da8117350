// late_close: closes file descriptors on a thread of its own.
//
// The last close of a file that a rename has replaced frees the file's
// blocks, and on a file system that discards freed blocks that waits for
// the disk; a batch run that replaces one output after another need not
// wait for it. close_later queues a descriptor; a thread made at the first
// call closes the queued descriptors in turn. In a child process of fork
// (which has no such thread) and when no thread can be made, the
// descriptor is closed at once. Descriptors still queued when the process
// ends are closed by the system.
#ifndef JTKIT_LATE_CLOSE_H
#define JTKIT_LATE_CLOSE_H

// Closes fd (0 or more; a negative one is ignored) soon, on the closing
// thread.
void close_later(int fd);

#endif  // JTKIT_LATE_CLOSE_H
