#pragma once
// The store pickers of the customer window and editor: the stores of g_StoreListB() by name,
// their codes in a hidden list at the same places.
class QComboBox;

// withAll puts "전체" first, with an empty code.
void FillCustomerStoreCombos(QComboBox* names, QComboBox* codes, bool withAll);
