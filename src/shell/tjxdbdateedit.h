#pragma once

#include "tjxdbedit.h"

namespace nor::shell {

/// A data-aware edit for dates that also accepts dates typed without
/// separators (see DateInput): "1512007" and "15012007" store 15.01.2007.
/// A text that is no date leaves the field as it was and is refused: with
/// `HataGoster` in its own words, otherwise as every typed date is.
class TJXDBDateEdit : public TJXDBEdit {
    Q_OBJECT
    Q_PROPERTY(bool HataGoster READ HataGoster WRITE setHataGoster)
public:
    explicit TJXDBDateEdit(QWidget* parent = nullptr);

    [[nodiscard]] bool HataGoster() const { return m_hataGoster; }
    void setHataGoster(bool on) { m_hataGoster = on; }

protected:
    bool setFieldText(Dataset& dataset, const QString& text) override;

private:
    bool m_hataGoster = false;
};

}  // namespace nor::shell
