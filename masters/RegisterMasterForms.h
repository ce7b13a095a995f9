#pragma once
// Registers the forms of the code masters with the forms registry: the master
// menu frmMenuMasuta, the free-master forms frmMastaGiyuu1 to frmMastaGiyuu5
// and the employee-category form frmMastaSyain.
void registerMasterForms();
