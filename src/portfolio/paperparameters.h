#pragma once

#include "frameparameters.h"
#include "paper.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace nor::portfolio {

/// @brief The behaviour switches of the cheque window (window key "cek", 25
/// positions) and the note window ("senet", 29 positions), read by position
/// from their `FORMPAREMETRELERI` rows of company "SISTEM".
class PaperParameters {
public:
    [[nodiscard]] static QString windowKey(PaperType type);
    /// The rows "Ekran Parametrelerini Yükle" seeds, in position order.
    [[nodiscard]] static QList<shell::ParameterDef> definitions(PaperType type);
    /// Positions read from `ACIKLAMA` (the mail settings).
    [[nodiscard]] static QSet<int> longPositions(PaperType type);

    PaperParameters(PaperType type, QStringList values);

    [[nodiscard]] QString value(int position) const;
    /// Currency of a new paper ("TL" when empty).
    [[nodiscard]] QString currency() const;
    /// Kind of a new paper ("MÜŞTERİ" when empty).
    [[nodiscard]] QString kind() const;
    /// The black-list rules at the save of a customer paper.
    [[nodiscard]] bool blackList() const;
    /// The list shows only papers entered today.
    [[nodiscard]] bool todayOnly() const;
    /// A ledger voucher follows every save.
    [[nodiscard]] bool ledgerVoucher() const;
    /// The position of that switch: cheques 7, notes 11.
    [[nodiscard]] int ledgerVoucherPosition() const { return m_type == PaperType::Cheque ? 7 : 11; }
    /// A construction-site posting follows every save and endorsement.
    [[nodiscard]] bool sitePosting() const
    {
        return value(m_type == PaperType::Cheque ? 14 : 18) == QStringLiteral("E");
    }
    /// The work-programme warning when the window is shown.
    [[nodiscard]] bool workWarning() const
    {
        return value(m_type == PaperType::Cheque ? 16 : 20) == QStringLiteral("E");
    }
    /// The module's ledger accounts of received and given papers.
    [[nodiscard]] QString customerAccount() const { return value(m_type == PaperType::Cheque ? 19 : 23); }
    [[nodiscard]] QString companyAccount() const { return value(m_type == PaperType::Cheque ? 20 : 24); }
    /// Cheques: the thank-you SMS after a new customer cheque, and the operator it goes through.
    [[nodiscard]] bool autoSms() const { return m_type == PaperType::Cheque && value(8) == QStringLiteral("E"); }
    [[nodiscard]] QString smsOperator() const { return m_type == PaperType::Cheque ? value(9).trimmed() : QString(); }
    /// Notes: the separator inside `SENETSAYISI` ("/" when empty).
    [[nodiscard]] QString separator() const;
    /// Notes: the set size of a new note ("1" when empty).
    [[nodiscard]] QString setSize() const;
    /// Notes: the description and the collector of a new note.
    [[nodiscard]] QString noteDescription() const { return value(6); }
    [[nodiscard]] QString collector() const { return value(8); }

private:
    PaperType m_type;
    QStringList m_values;
};

}  // namespace nor::portfolio
