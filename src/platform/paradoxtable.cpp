#include "paradoxtable.h"

#include "cp1254.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

// The library's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace nor {
namespace {

// pxlib counts days from 1 January of year 1; its calendar routines take
// the serial day number, which starts 1721425 days earlier.
constexpr long kSerialDayOfYearOne = 1721425;

QDate dateOf(long days)
{
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(days + kSerialDayOfYearOne, &y, &m, &d);
    return QDate(y, m, d);
}

/// What the library reports while a table is read, kept for the message.
struct Report {
    QString text;
};

void onError(pxdoc_t*, int level, const char* msg, void* data)
{
    if (level == PX_Warning || !data || !msg) return;
    auto* report = static_cast<Report*>(data);
    if (report->text.isEmpty()) report->text = QString::fromLocal8Bit(msg).trimmed();
}

struct DocCloser {
    void operator()(pxdoc_t* doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void bootOnce()
{
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
}

/// One field of a record as its type reads it; an empty field is a null QVariant.
template <typename Text>
QVariant cell(pxdoc_t* doc, const ParadoxTable::Field& f, char* data, const Text& text)
{
    switch (f.type) {
        case pxfAlpha: {
            char* value = nullptr;
            const int got = PX_get_data_alpha(doc, data, f.length, &value);
            QVariant v = got > 0 && value ? QVariant(text(value, f.length)) : QVariant();
            if (value) doc->free(doc, value);
            return v;
        }
        case pxfDate: {
            // A blank date may also come back as a day before year 1.
            long days = 0;
            return PX_get_data_long(doc, data, f.length, &days) > 0 && days > 0 ? QVariant(dateOf(days)) : QVariant();
        }
        case pxfTime: {
            long ms = 0;
            return PX_get_data_long(doc, data, f.length, &ms) > 0
                       ? QVariant(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)))
                       : QVariant();
        }
        case pxfTimestamp: {
            double ms = 0;
            if (PX_get_data_double(doc, data, f.length, &ms) <= 0) return {};
            const double days = std::floor(ms / 86400000.0);
            return QDateTime(dateOf(static_cast<long>(days)),
                             QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - days * 86400000.0)));
        }
        case pxfShort: {
            short n = 0;
            return PX_get_data_short(doc, data, f.length, &n) > 0 ? QVariant(static_cast<qint64>(n)) : QVariant();
        }
        case pxfLong:
        case pxfAutoInc: {
            long n = 0;
            return PX_get_data_long(doc, data, f.length, &n) > 0 ? QVariant(static_cast<qint64>(n)) : QVariant();
        }
        case pxfNumber:
        case pxfCurrency: {
            double n = 0;
            return PX_get_data_double(doc, data, f.length, &n) > 0 ? QVariant(n) : QVariant();
        }
        case pxfLogical: {
            char b = 0;
            return PX_get_data_byte(doc, data, f.length, &b) > 0 ? QVariant(b != 0) : QVariant();
        }
        case pxfBytes: {
            char* value = nullptr;
            const int got = PX_get_data_bytes(doc, data, f.length, &value);
            QVariant v = got > 0 && value ? QVariant(QByteArray(value, f.length)) : QVariant();
            if (value) doc->free(doc, value);
            return v;
        }
        default:
            // Memos and pictures live in the table's blob file, which these tables do not use.
            return {};
    }
}

}  // namespace

int ParadoxTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ParadoxTable ParadoxTable::read(const QString& path)
{
    const auto fail = [&path](const QString& why) { return ParadoxError(QStringLiteral("%1: %2").arg(path, why)); };
    bootOnce();
    // Opened by us for reading only: the library can never write to it.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file) throw fail(QStringLiteral("Tablo dosyası açılamadı."));
    Report report;
    std::unique_ptr<pxdoc_t, DocCloser> doc(PX_new3(onError, nullptr, nullptr, nullptr, &report));
    if (!doc) throw fail(QStringLiteral("Tablo okunamadı."));
    PX_set_parameter(doc.get(), "warning", "false");
    if (PX_open_fp(doc.get(), file.get()) < 0)
        throw fail(report.text.isEmpty() ? QStringLiteral("Paradox tablosu değil.") : report.text);
    // Texts in the table's own code page, turned into UTF-8 by the library;
    // where it cannot, the bytes are read as the program's Turkish code page.
    const bool utf8 = PX_set_parameter(doc.get(), "targetencoding", "UTF-8") == 0;
    const auto text = [utf8](const char* data, int len) {
        return utf8 ? QString::fromUtf8(data, qstrnlen(data, len)) : cp1254::decode(data, qstrnlen(data, len));
    };

    ParadoxTable table;
    const int fieldCount = PX_get_num_fields(doc.get());
    for (int i = 0; i < fieldCount; ++i) {
        const pxfield_t* f = PX_get_field(doc.get(), i);
        if (!f) throw fail(QStringLiteral("Alan tanımı okunamadı."));
        table.m_fields.append({text(f->px_fname, static_cast<int>(qstrlen(f->px_fname))), f->px_ftype, f->px_flen});
    }
    // Records are decoded field by field: the library's routines for a single
    // field tell an empty field from a zero, which its whole-record reader does not.
    const int recordCount = PX_get_num_records(doc.get());
    QByteArray record(PX_get_recordsize(doc.get()), '\0');
    table.m_rows.reserve(recordCount);
    for (int r = 0; r < recordCount; ++r) {
        if (!PX_get_record(doc.get(), r, record.data()))
            throw fail(report.text.isEmpty() ? QStringLiteral("Kayıt %1 okunamadı.").arg(r + 1) : report.text);
        QVariantList row;
        row.reserve(fieldCount);
        char* data = record.data();
        for (const Field& f : std::as_const(table.m_fields)) {
            row.append(cell(doc.get(), f, data, text));
            data += f.length;
        }
        table.m_rows.append(row);
    }
    return table;
}

}  // namespace nor
