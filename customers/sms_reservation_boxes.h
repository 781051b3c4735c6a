#pragma once
// "예약" of the SMS windows: the date starts at today and the date and time boxes stay grey
// until "예약" is checked.
class QCheckBox;
class QDateEdit;
class QSpinBox;

void SetupReservationBoxes(QCheckBox* reserve, QDateEdit* date, QSpinBox* hour, QSpinBox* minute);
