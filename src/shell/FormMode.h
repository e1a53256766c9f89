#pragma once

class QWidget;

// Browse and edit mode of a data-entry form: walk every widget of Form (nested ones included,
// in creation order) and enable or disable it, and colour its input area, by its kind, name
// and tag as FormControl reports them. Other widgets (labels, grids, panels, tab widgets, the
// control library's date and number edits) keep their state.
//
// Colours are the palette's Base role: light grey (232, 232, 232) for a disabled input, the
// application palette's Base (the window colour) for an enabled one.

// Browse mode: inputs disabled and grey; a combo box with Tag 66 stays usable, one with Tag 99
// is left alone; buttons that confirm or cancel an edit disabled, the others enabled.
void DesabilitaCampos(QWidget *Form);

// Edit mode: inputs enabled, combo boxes with Tag 66 disabled; buttons that confirm or cancel an
// edit enabled, the others disabled.
void HabilitaCampos(QWidget *Form);
