#pragma once

#include "companyrecordwindow.h"

class QLineEdit;
class QMenu;

namespace nor::transport {

/// @brief ".:: Nakliye Fiyatları ::.": the carriers' freight prices of the
/// company, newest first, searched from the box under the list by the column
/// its pop-up ticks; a copy is saved at once and opened for change.
class Tfrm_nakliyefiyatlari : public CompanyRecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyefiyatlari");

    Tfrm_nakliyefiyatlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// `nakliyefiyatlari_aramaalani`: the search column, "SEHIR1" at first.
    QString nakliyefiyatlari_aramaalani = QStringLiteral("SEHIR1");
    /// The search box under the list: the list again for the typed text.
    void edt_araChange(const QString& text);
    /// A pop-up item of the search box: the column searched.
    void chooseSearchColumn(const QString& column);

    QLineEdit* edt_ara = nullptr;
    QPushButton* btn_ustahareketleri = nullptr;
    QMenu* pm_ara = nullptr;

protected:
    [[nodiscard]] QList<RequiredColumn> required(bool isNew) const override;
    void newValues(columns::RecordValues& row) override;
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] QStringList items(const QString& column) const override;
    [[nodiscard]] bool copySavedAtOnce() const override { return true; }
    [[nodiscard]] bool copyOpensForChange() const override { return true; }
    [[nodiscard]] QString copyMessage() const override;
    [[nodiscard]] QString layoutFile() const override { return QStringLiteral("nakliyefiyatlari1.frf"); }
};

}  // namespace nor::transport
