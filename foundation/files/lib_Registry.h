#pragma once
// One-call access to the program's settings in the registry (RegistryHive.h).
// Each routine opens its key, does one thing and closes the key again; none
// throws. Reads fall back to the caller's default (string values: see
// ReadRegistryString), writes that fail are dropped.
//
// Key paths are given from the root with a leading "\": "\Software\Quillon\Brindle".
// Value names are compared without regard to letter case.
//
// Opening a key for a single value creates it when it is missing, reads
// included; a key that cannot be created (the local machine's hive of a user
// without administrator rights) makes reads return their defaults.
//
// A list of texts called name is stored under one key as the integer value
// name + "Count" and the string values name + "0" ... name + (Count - 1).

#include "platform/RegistryHive.h"

#include <QString>
#include <QStringList>

// The integer value as a Boolean (0 is false); the default when the value is
// missing, not an integer, or anything fails.
bool ReadRegistryBool(RegistryRoot root, const QString& key, const QString& name, bool defaultValue);
// Writes the integer 1 or 0.
void WriteRegistryBool(RegistryRoot root, const QString& key, const QString& name, bool value);

// The integer value; the default when it is missing, not an integer, or anything fails.
int ReadRegistryInteger(RegistryRoot root, const QString& key, const QString& name, int defaultValue);
void WriteRegistryInteger(RegistryRoot root, const QString& key, const QString& name, int value);

// The string value. A missing value gives empty text, not the default: the
// default comes back only when the read fails (a value of another type, a key
// that cannot be opened or created). Callers that need a default for a string
// setting test for empty text themselves.
QString ReadRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& defaultValue);
void WriteRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& text);

// Reads a binary value of exactly size bytes into the buffer and returns true.
// A missing value, a value of another type or of another size gives false and
// leaves the buffer as it was. Rectangles and points are stored as their raw
// structure (TRect, TPoint: little-endian 32-bit integers).
bool ReadRegistryBinary(RegistryRoot root, const QString& key, const QString& name, void* buffer, qsizetype size);
void WriteRegistryBinary(RegistryRoot root, const QString& key, const QString& name, const void* buffer,
                         qsizetype size);

// Current user only. Replaces the list by the stored one: name + "Count" texts
// in order, a missing text read as an empty line. The key is not created. When
// anything fails (a missing key or Count included) the list is left empty.
void ReadRegistryStringList(QStringList& list, const QString& key, const QString& name);
// Current user only. Deletes the stored list, then stores this one.
void WriteRegistryStringList(const QStringList& list, const QString& key, const QString& name);
// Current user only. Deletes name + "Count" and the values name + "0" ...
// name + (Count - 1), then name + Count, name + (Count + 1) ... for as long as
// such values exist. Nothing is deleted when Count is missing.
void DeleteRegistryStringList(const QString& key, const QString& name);
