#pragma once

#include "paperwindow.h"

namespace nor::portfolio {

/// @brief "Çekler": the window of the company's cheques (module "cek").
class Tfrm_cekler : public PaperWindow {
    Q_OBJECT
public:
    Tfrm_cekler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_cekler() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
};

}  // namespace nor::portfolio
