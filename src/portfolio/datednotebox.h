#pragma once

#include <QDateTime>
#include <QGroupBox>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nor::portfolio {

/// What the box "Vadeli Senet Oluşturma" holds, read as numbers and a date.
struct DatedNoteInput {
    QDateTime firstDue;      ///< "Senet Tarihi"
    int count = 0;           ///< "Senet Adeti"
    double total = 0;        ///< "Toplam Tutar"
    double rate = 0;         ///< "Vade %"
    QString method;          ///< "V1" or "V2"
    bool chargeRow = false;  ///< "C": the charge goes to the account as a row of its own
};

/// @brief The box of a new note that turns a sale on credit into dated
/// notes: "Hesapla" shows the late charge and the total due, "İşle" asks
/// the window to make the notes. It only reads and shows numbers; the
/// arithmetic and the notes are the rules'.
class DatedNoteBox : public QGroupBox {
    Q_OBJECT
public:
    explicit DatedNoteBox(QWidget* parent = nullptr);

    /// The box's values; none (with the field's message) when one is not a number or a date.
    [[nodiscard]] std::optional<DatedNoteInput> input(QString* problem = nullptr) const;
    /// Shows the computed charge and the total due ("#.00").
    void showCharge(double charge, double dueTotal);
    /// Empties the box for the next note.
    void clear();

    QLineEdit* edt_senettarihi;
    QLineEdit* edt_senetadeti;
    QLineEdit* edt_toplamtutar;
    QLineEdit* edt_vadeorani;
    QLineEdit* edt_vadefarki;
    QLineEdit* edt_vadelitutar;
    QComboBox* cmb_yontem;
    QCheckBox* chk_c;

signals:
    void hesaplaClicked();
    void isleClicked();
};

}  // namespace nor::portfolio
