#pragma once

namespace TarnUI {

// The item lists, the combo box, the colour pickers and the device widgets join the factory.
void RegisterListClasses();

} // namespace TarnUI
