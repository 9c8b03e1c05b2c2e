/*
 * Converts between QString and single-byte Windows-1254 text. toUnicode() is the one definition of
 * the mapping: decode() uses it directly, and encode() and canEncode() use a reverse table
 * generated from it, so a change to the mapping reaches both directions.
 */
#include "cp1254.h"

#include <QHash>

namespace nor::cp1254 {
namespace {

// Bytes 0x80..0x9F; 0 marks a byte the code page leaves undefined.
constexpr char16_t kHigh80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// Apart from 0x80..0x9F the code page is Latin-1 except for six Turkish letters.
char16_t toUnicode(unsigned char b)
{
    if (b < 0x80) return b;
    // The range test above keeps the index within 0 to 31.
    if (b < 0xA0) return kHigh80[b - 0x80] ? kHigh80[b - 0x80] : 0xFFFD;
    switch (b) {
        case 0xD0:
            return 0x011E;  // Ğ
        case 0xDD:
            return 0x0130;  // İ
        case 0xDE:
            return 0x015E;  // Ş
        case 0xF0:
            return 0x011F;  // ğ
        case 0xFD:
            return 0x0131;  // ı
        case 0xFE:
            return 0x015F;  // ş
        default:
            return b;
    }
}

const QHash<char16_t, char>& reverseTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char16_t u = toUnicode(static_cast<unsigned char>(b));
            // Undefined bytes are left out, so U+FFFD has no byte of its own and encodes as '?'.
            if (u != 0xFFFD) t.insert(u, static_cast<char>(b));
        }
        return t;
    }();
    return table;
}

}  // namespace

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    char* dst = out.data();
    const auto& rev = reverseTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            dst[i] = static_cast<char>(c);
        } else {
            auto it = rev.constFind(c);
            dst[i] = it != rev.cend() ? *it : '?';
        }
    }
    return out;
}

// Tells beforehand what encode() would lose; in the encoded bytes a replaced character looks the
// same as a typed '?'. An empty text passes.
bool canEncode(const QString& text)
{
    const auto& rev = reverseTable();
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && !rev.contains(c.unicode())) return false;
    return true;
}

QString decode(const char* data, qsizetype size)
{
    // The buffer starts uninitialised, so the loop must write every position. Zero bytes do not
    // end the text.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : toUnicode(b));
    }
    return out;
}

}  // namespace nor::cp1254
