#pragma once
// The text form of a registry hive: one JSON document in UTF-8, readable and
// editable by hand. Keys and values keep their order; each value carries its
// type in the name of its data field:
//
//   {
//       "format": "Brindle registry hive",
//       "version": 1,
//       "keys": [
//           { "name": "Software", "keys": [
//               { "name": "Quillon", "values": [
//                   { "name": "RecycleBinTL", "binary": "0a00000014000000" },
//                   { "name": "Sounds", "integer": 1 },
//                   { "name": "Measure", "text": "mm" } ] } ] } ]
//   }
//
// "values" and "keys" may be left out when empty. Binary data is written as
// lower-case hexadecimal digits; an integer may be written from -2147483648 to
// 4294967295 (a value above 2147483647 is read as the signed 32-bit integer of
// the same bits).

#include "RegistryKey.h"

#include <QByteArray>
#include <optional>

// The hive that the bytes describe; none when they are no hive at all (not
// JSON, another document or another version). Entries that cannot be read (a
// value without a known type or with data out of range, a key name with a
// separator, a second key or value of one key with the same name, a "values"
// or "keys" field that is no list) are left out, each named in unread by its
// path ("\Software\Quillon\Measure"), and the rest is read.
// Empty bytes or bytes of white space only are an empty hive.
std::optional<RegistryKey> ParseRegistryFile(const QByteArray& bytes, QStringList* unread = nullptr);

// The text of a hive, as ParseRegistryFile reads it back.
QByteArray FormatRegistryFile(const RegistryKey& root);
