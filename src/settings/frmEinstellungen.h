// The settings window. Kept loaded for the whole run: its check boxes and contact labels are the live
// copy of the optional-pupil-field switches and the contact-field labels that other windows read.
#pragma once

#include "platform/forms.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;

class frmEinstellungen : public plat::Form {
    Q_OBJECT
public:
    frmEinstellungen();

    // Optional pupil fields in use (checked = 1).
    QCheckBox* chkSchwimmer = nullptr;
    QCheckBox* chkBaustein = nullptr;
    QCheckBox* chkKennung = nullptr;
    // Labels of the ten contact fields of a guardian.
    std::array<QLineEdit*, 10> txtKontakt{};
    // Contact categories and the name of a new one.
    QListWidget* lstKategorienBearbeiten = nullptr;
    QLineEdit* txtKategorie = nullptr;

    // The window's own close box hides it, so it keeps serving as the live store.
    CloseAction closeAction() const override { return CloseAction::Hide; }
};
