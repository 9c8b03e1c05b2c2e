#pragma once

#include "tfrm_stokhareketi_arama.h"

namespace nor::stock {

/// @brief The second "Stok Hareketi Ara": every movement of the company,
/// returning the chosen movement's document link `STOKHAREKETKODU` (the
/// source document's record number) whatever the mode inputs say.
class Tfrm_stokhareketi2_arama : public Tfrm_stokhareketi_arama {
    Q_OBJECT
public:
    Tfrm_stokhareketi2_arama(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

protected:
    [[nodiscard]] MovementPickerMode mode() const override { return MovementPickerMode::Link; }
    void openFirstList() override;
};

}  // namespace nor::stock
