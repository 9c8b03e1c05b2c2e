/*
 * Composes the text of one booking mail as a request for the e-mail window; it reads only the
 * booking and the login context and sends nothing itself. The kind settles three things together:
 * the address, the name in the greeting and the list of columns. Each listed column then becomes a
 * "caption : value" line, with the caption taken from HotelBook::records().
 */
#include "hotelmails.h"

#include "displayformat.h"
#include "hotelbook.h"

namespace nor::realestate {

shell::EmailWindowRequest HotelMails::mail(Kind kind, const columns::RecordValues& booking,
                                           const shell::LoginContext& ctx)
{
    // Trimmed, so a value of spaces alone counts as empty both for the voucher text and for the
    // lines skipped below.
    const auto shown = [&booking](const QString& column) {
        return displayformat::formatValue(booking.values.value(column)).trimmed();
    };
    // The order here is the order of the lines in the mail. OTELNOTU goes to the hotel alone and
    // VOUCHERACIKLAMASI to the customer alone.
    const bool toHotel = kind == Kind::Hotel;
    // The guest's stay for the hotel; the hotel and the stay for the customer.
    const QStringList listed =
        toHotel
            ? QStringList{QStringLiteral("VOUCHERNO"),   QStringLiteral("CARIUNVAN"),  QStringLiteral("GIRISTARIHI"),
                          QStringLiteral("CIKISTARIHI"), QStringLiteral("KALINANGUN"), QStringLiteral("ODASAYISI"),
                          QStringLiteral("ODATURU"),     QStringLiteral("ODATIPI"),    QStringLiteral("PANSIYONTIPI"),
                          QStringLiteral("EKYATAK"),     QStringLiteral("YETISKIN"),   QStringLiteral("COCUK"),
                          QStringLiteral("BEBEK"),       QStringLiteral("OTELNOTU")}
            : QStringList{
                  QStringLiteral("VOUCHERNO"),    QStringLiteral("OTELADI"),          QStringLiteral("OTELADRES"),
                  QStringLiteral("OTELILCE"),     QStringLiteral("OTELIL"),           QStringLiteral("OTELTEL"),
                  QStringLiteral("GIRISTARIHI"),  QStringLiteral("CIKISTARIHI"),      QStringLiteral("KALINANGUN"),
                  QStringLiteral("ODASAYISI"),    QStringLiteral("ODATURU"),          QStringLiteral("ODATIPI"),
                  QStringLiteral("PANSIYONTIPI"), QStringLiteral("YETISKIN"),         QStringLiteral("COCUK"),
                  QStringLiteral("BEBEK"),        QStringLiteral("VOUCHERACIKLAMASI")};
    shell::EmailWindowRequest r;
    r.Edit5 = shown(toHotel ? QStringLiteral("OTELEMAIL") : QStringLiteral("CARIEMAIL"));
    r.replacesRecipient = true;
    const QString voucher = shown(QStringLiteral("VOUCHERNO"));
    // Voucher 1042 gives "1042 Nolu Rezervasyon"; without a voucher number the bare word stands.
    r.Edit6 = voucher.isEmpty() ? QStringLiteral("Rezervasyon") : voucher + QStringLiteral(" Nolu Rezervasyon");
    QStringList lines{
        QStringLiteral("Sayın ") + shown(toHotel ? QStringLiteral("OTELADI") : QStringLiteral("CARIUNVAN")),
        QStringLiteral(" ")};
    for (const QString& column : listed) {
        const QString value = shown(column);
        if (value.isEmpty()) continue;
        // A column the table description doesn't know is labelled with its own name.
        const columns::TableColumn* c = HotelBook::records().column(column);
        lines << (c ? c->caption : column) + QStringLiteral(" : ") + value;
    }
    lines << QStringLiteral(" ") << ctx.sirketunvani << ctx.sirketadresi;
    r.Memo2 = lines.join(QLatin1Char('\n'));
    return r;
}

}  // namespace nor::realestate
