#pragma once
// Whole-file reading and writing for the readers of outside files: picture
// codecs, key=value files, rich-text bodies.
//
// Only regular files are read: a pipe, a socket or a device (or a link to
// one) put where a file was expected is refused at once, never waited for or
// read without end; and no more than a cap of bytes is taken, checked before
// memory is spent.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <sys/types.h>

// The most bytes a picture file may hold: room for the largest picture the
// program decodes (MaxPicturePixels) at eight bytes a pixel, as an
// uncompressed file of 16-bit channels holds it.
constexpr int64_t kMaxPictureFileBytes = int64_t(512) << 20;

// The bytes of the regular file; raises EFOpenError when it cannot be opened
// or is no regular file, and EStreamError when it cannot be read (a read that
// fails is no end of the file) or holds more than maxBytes. A regular file the
// system gives the size 0 (as it does the files of /proc) is empty: it is not
// read.
QByteArray ReadFileBytes(const QString& path, int64_t maxBytes = kMaxPictureFileBytes);

// The first count bytes of the regular file (all of it when it is shorter, as
// far as the size it had when opened); raises as ReadFileBytes does.
QByteArray ReadFileHead(const QString& path, int64_t count);

// Writes the file whole or not at all (an existing file is replaced only when
// the new one is complete); raises EFOpenError or EStreamError on failure.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

namespace detail {
// What ReadFileBytes reads the opened file with: ::read on its descriptor.
using TReadSome = std::function<ssize_t(char* into, size_t count)>;
// ReadFileBytes on a file opened with the size it had then, read through the
// function (tests give one that fails where they want).
QByteArray ReadOpenedFile(const QString& path, int64_t size, int64_t maxBytes, const TReadSome& read);
} // namespace detail
