#pragma once

// A character's gender; stored by number.
enum class PersonaGender { Male = 0, Female = 1 };
