/*
 * Opens the booking report on the shared report frame and adds two card pickers to it. One lambda
 * builds both buttons, and a click writes the picked code into the two criteria of a range.
 */
#include "tfrm_rezervasyonraporlari.h"

#include "accountpicker.h"
#include "bookingreport.h"
#include "database.h"

#include <QMenuBar>

namespace nor::realestate {

Tfrm_rezervasyonraporlari::Tfrm_rezervasyonraporlari(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               bookingReportDefinition()),
                          parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // A picked card fills both ends of its range: that one code.
    const auto button = [this](const char* field, const char* name, const char* hint, const char* caption, bool hotel) {
        // The field name must end in the digit 1, since the partner's name is made by swapping its
        // last character: edt_carikod1 gives edt_carikod2.
        const QString first = QString::fromLatin1(field);
        const QString second = first.left(first.size() - 1) + QLatin1Char('2');
        addPickerButton(
            first, QString::fromLatin1(name), QString::fromUtf8(hint),
            [this, first, second, hotel, title = QString::fromUtf8(caption)] {
                std::optional<QString> code;
                // Looked up at the click, so the callback may be set after construction.
                if (pickAccount) {
                    code = pickAccount(hotel);
                } else {
                    accounts::AccountPickRequest request;
                    request.caption = title;
                    // The explicit this-> is needed because the constructor's parameters hide the
                    // accessors of the same name.
                    if (const auto card = accounts::pickAccount(this->session(), this->messages(), this, request))
                        code = card->carikod;
                }
                // A cancelled pick leaves both ends as they were.
                if (!code) return;
                setCriterionText(first, *code);
                setCriterionText(second, *code);
            });
    };
    button("edt_carikod1", "BitBtn9", "Müşteri Ara", "Müşteri  Seciniz", false);
    button("edt_cevirmen1", "BitBtn11", "Çevirmen Ara", "Otel  Seciniz", true);
}

}  // namespace nor::realestate
