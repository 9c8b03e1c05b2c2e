#pragma once

#include "pickerwindow.h"
#include "ratetable.h"

#include <optional>

class QComboBox;

namespace nor::ledger {

/// What a document window asks of the rate picker.
struct RatePickRequest {
    /// The document's date as its box shows it: the picker opens on the
    /// rates of that day, else of the nearest earlier day that has rates.
    /// Empty or unreadable: every day, newest first.
    QString tarih;
    /// The rate kind the picker starts on (the document's side, rateKindOf).
    RateKind kind = RateKind::Satis;
};

/// The rate a document takes from the picked row.
struct RatePick {
    qint64 kayitNo = 0;  ///< the row's `KAYIT_NO`
    RateKind kind = RateKind::Satis;
    double rate = 0.0;  ///< `SATISTUTARI` for "Satış", `ALISTUTARI` for "Alış"
};

/// "Kur Arama" for a document's line: the rate list of the document's day
/// with the rate-kind box ("Alış", "Satış") that decides which of the
/// chosen row's two rates the line takes. A typed search runs over every day.
class Tfrm_kurara : public shell::PickerWindow {
    Q_OBJECT
public:
    Tfrm_kurara(shell::Session& session, Messages& messages, RatePickRequest request, QWidget* parent = nullptr);

    /// The rate kind as the box shows it.
    [[nodiscard]] RateKind kurturu() const;
    /// The chosen row's rate of the box's kind; none when nothing was chosen.
    std::optional<RatePick> pickRate();

    QComboBox* cmb_kurturu;  ///< "Alış", "Satış"

protected:
    void openFirstList() override;

private:
    RatePickRequest m_request;
};

/// Shows the picker for a document line; none when the user chose nothing.
std::optional<RatePick> pickDocumentRate(shell::Session& session, Messages& messages, QWidget* parent,
                                         const RatePickRequest& request);

}  // namespace nor::ledger
