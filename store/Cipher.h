#pragma once
// Enciphering of the saved return file and the enciphered settings: two-key
// Triple-DES in CBC mode with the program's own framing. An enciphered stream
// is an initial block (enciphered, never deciphered, used as the first
// chaining block), the full plain blocks, and a last block holding the
// remaining 0..7 plain bytes with their count in its eighth byte; so a plain
// stream of N bytes becomes 16 + 8 * (N div 8) bytes.
#include <QByteArray>
#include <QString>

#include <stdexcept>

class QIODevice;

namespace dulo {

// Raised when an enciphered stream is too short for its blocks.
class ECipherException : public std::runtime_error {
public:
    ECipherException() : std::runtime_error("Invalid file format") {}
};

// Reads `source` from its current position to its end and writes the result
// to `target` at its current position. Only the first 16 bytes of `key` are
// used (K1 = bytes 1..8, K2 = bytes 9..16); a shorter key is zero-filled.
// Deciphering ignores bytes after the last whole 8-byte block and raises
// ECipherException when fewer than 16 bytes remain; what was written until
// then stays in the target. A wrong key is not detected here.
void TripleDESCBCStream(QIODevice &source, QIODevice &target, const QByteArray &key, bool encipher);

// The same on byte arrays.
QByteArray TripleDESCBC(const QByteArray &input, const QByteArray &key, bool encipher);

// Deciphers as TripleDESCBC does and also checks the last block: false when
// its count is not 0 to 7 or its fill bytes are not zero, which is what a
// wrong key gives nearly always. Raises ECipherException as above.
bool TripleDESCBCDecipherChecked(const QByteArray &input, const QByteArray &key, QByteArray &plain);

// Deciphers the earlier file layout: Triple-DES in ECB mode over the full
// blocks, no initial block, and the same last block with its byte count.
// Raises ECipherException when the input holds no whole block.
QByteArray TripleDESECBDecipherEarlier(const QByteArray &input, const QByteArray &key);

// Derives a key of `length` bytes from a pass phrase for one purpose (e.g.
// "return-file", "settings"). The derivation is deliberately slow, so each
// (pass phrase, purpose, length) is derived once and kept in memory.
QByteArray GenerateKey(const QString &passPhrase, int length, const char *purpose);

// ---- the saved return file's framing -----------------------------------------
//
// A saved return file wraps the stream above in a frame of its own: the mark
// "DULORET", one byte with the framing version, one byte with the salt's
// length, the salt, then the enciphered stream. The key of each file is
// derived from the pass phrase with that file's random salt. Files written
// before the frame existed are a bare stream (version 1) whose key was
// derived with one fixed salt; they still open, as do version 2 files.
//
// Version 3 (written now) seals the frame: after the stream come a keyed
// MAC (HMAC-SHA256, its key made from the file key) over everything before
// it, and a plain SHA-256 digest over everything before the digest. The
// digest tells a damaged file from a wrong tax file number without any key;
// the MAC tells a changed file from a good one for whoever holds the key.

constexpr int kEarlierFileFraming = 1;
constexpr int kFileFraming = 2;
constexpr int kSealedFileFraming = 3;
constexpr int kFileSealLength = 32;

// A file whose frame is damaged: a marked file cut short, of an unknown
// framing version, failing its digest, or whose mark itself is damaged.
class EDamagedFraming : public ECipherException {};

struct TFileFraming {
    int version = kEarlierFileFraming;
    QByteArray salt;     // the salt of the file's key
    QByteArray stream;   // the enciphered stream inside the frame
    QByteArray file;     // version 3: the whole file (shared, not a copy)
    qsizetype sealedLength = 0;   // version 3: how many of its bytes the MAC covers
    QByteArray mac;      // version 3: the MAC read from the file
};

// A new random salt for a file.
QByteArray NewFileSalt();
// The salt with which the keys of version 1 files were derived.
QByteArray EarlierFileSalt();
// Derives a file key from a pass phrase and a salt (slow, never kept here:
// the caller keeps the key of the file it has open).
QByteArray DeriveFileKey(const QString &passPhrase, const QByteArray &salt, int length = 32);
// The version 2 frame around an enciphered stream (no seal).
QByteArray FrameFile(const QByteArray &salt, const QByteArray &stream);
// The version 3 frame: sealed with a MAC under `key` (the file key) and a
// digest.
QByteArray SealFile(const QByteArray &salt, const QByteArray &stream, const QByteArray &key);
// Reads the frame of a file's bytes. Raises EDamagedFraming for a marked
// file whose frame is cut short, whose version this program does not know,
// whose digest fails, or whose first bytes are the mark with a few bits
// changed; and for an unmarked file that cannot be a bare stream (empty,
// not whole blocks, text, or one byte repeated at its start).
TFileFraming ReadFileFraming(const QByteArray &file);
// True when the MAC of a version 3 frame holds under `key`; true for the
// earlier versions, which carry none.
bool FileSealHolds(const TFileFraming &framing, const QByteArray &key);

}  // namespace dulo
